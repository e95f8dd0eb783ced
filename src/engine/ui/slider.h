#pragma once
// Slider: a value between a minimum and a maximum, set by pressing or dragging along its
// rectangle from left to right; the fill rectangle stretches to the value. Listeners hear each
// change. Vertical and reversed sliders are deliberately absent.

#include "engine/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  UiEvent<float> onValueChanged;

  float normalizedValue() const;
  // Clamps (and rounds for whole numbers); listeners run only when the value changes.
  void SetValue(float newValue);
  void Start() override { ShowFill(); }
  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void Reflect(FieldVisitor& v) override;

 private:
  void SetFromPointer(const PointerEventData& event);
  void ShowFill();
};

}  // namespace engine::ui
