#pragma once
// Selectable: the part of every control that reacts to being pressed: it is interactable
// only when it says so and every canvas group above it agrees, and it tints its target graphic
// (its own Graphic unless data names one) with the normal, pressed or disabled colour.

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  // Updates the tint for the current state; the event system's calls keep it current.
  void RefreshTint();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void LateUpdate() override { RefreshTint(); }
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
