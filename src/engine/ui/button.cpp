/*
 * Invokes the click listeners on a pointer click while the button is enabled and interactable.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("id", id);
}

}  // namespace engine::ui
