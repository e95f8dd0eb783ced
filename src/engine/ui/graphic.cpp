/*
 * Supplies the shared defaults of drawn elements: the owner's rectangle, a preferred size of 0,
 * and the reflected fields, without the run-time tint.
 */
#include "engine/ui/graphic.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

float Graphic::PreferredSize(int) const { return 0; }

void Graphic::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
