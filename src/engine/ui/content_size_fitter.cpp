#include "engine/ui/content_size_fitter.h"

#include "engine/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

void ContentSizeFitter::Fit() {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  // Width first: a wrapped text's preferred height depends on the width it was given.
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    LayoutSizes sizes = ElementSizes(gameObject(), axis);
    SetSizeAlongAxis(*rt, axis, modes[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
  }
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
  v.Field("horizontalFit", horizontalFit);
  v.Field("verticalFit", verticalFit);
}

}  // namespace engine::ui
