/*
 * Flips a boolean on click and, on a real change, updates the mark before calling listeners.
 */
#include "engine/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  isOn = value;
  ShowGraphic();
  onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
  if (GameObject* mark = graphic.get()) mark->SetActive(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  // The click itself checks the state, while SetIsOn works from code even when disabled.
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("isOn", isOn);
  v.Field("graphic", graphic);
}

}  // namespace engine::ui
