/*
 * Turns the pointer's place along the rectangle into a value. Press and drag both go through
 * SetFromPointer to SetValue, which limits the value, resizes the fill and then tells the
 * listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

float Slider::normalizedValue() const {
  // An empty or reversed range reads as 0, which also avoids dividing by zero.
  return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValue(float newValue) {
  // std::clamp needs its bounds in order, so a reversed range is sorted first.
  float clamped = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) clamped = std::round(clamped);
  if (clamped == value) return;
  value = clamped;
  ShowFill();
  onValueChanged.Invoke(value);
}

void Slider::ShowFill() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  Vector2 anchorMax = fill->anchorMax();
  // The fill spans from anchor 0 to the fraction: 30 in a range of 20 to 60 ends at 0.25.
  anchorMax.x = normalizedValue();
  fill->SetAnchorMin({0, fill->anchorMin().y});
  fill->SetAnchorMax(anchorMax);
}

void Slider::SetFromPointer(const PointerEventData& event) {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt || !event.canvas || !IsInteractable()) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  Vector2 local = event.canvas->ScreenToLocal(event.position, *rt);
  float t = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
  // Pressing 50 units into a width of 200 gives t = 0.25, so 2.5 in a range of 0 to 10.
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) { SetFromPointer(event); }

void Slider::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("value", value);
  v.Field("wholeNumbers", wholeNumbers);
  v.Field("fillRect", fillRect);
}

}  // namespace engine::ui
