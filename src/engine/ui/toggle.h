#pragma once
// Toggle: a selectable switch flipped by a click; its check-mark object is shown while it is
// on, and listeners hear every change of value. Toggle groups are deliberately not offered.

#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn = false;
  Ref<GameObject> graphic;  // the check mark
  UiEvent<bool> onValueChanged;

  // Listeners run only when the value actually changes.
  void SetIsOn(bool value);
  void Start() override { ShowGraphic(); }
  void OnPointerClick(PointerEventData& event) override;
  void Reflect(FieldVisitor& v) override;

 private:
  void ShowGraphic();
};

}  // namespace engine::ui
