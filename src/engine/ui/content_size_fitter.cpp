/*
 * Resizes an element along one axis to the minimum or preferred size the layout pass reports for
 * it.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

void ContentSizeFitter::Fit(LayoutPass& pass, int axis) {
  RectTransform* rt = gameObject().rectTransform();
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  // An unconstrained axis keeps its size, as does an object without a rectangle.
  if (!rt || mode == FitMode::Unconstrained) return;
  LayoutSizes sizes = pass.Sizes(gameObject(), axis);
  SetSizeAlongAxis(*rt, axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
  v.Field("horizontalFit", horizontalFit);
  v.Field("verticalFit", verticalFit);
}

}  // namespace engine::ui
