#include "engine/ui/virtual_joystick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// The anchored position that puts `rt`'s pivot on `point` of its parent's rectangle space.
Vector2 AnchoredPositionFor(const RectTransform& rt, const Vector2& point) {
  Rect parent = rt.parentRect();
  Vector2 minCorner = parent.min() + rt.anchorMin() * parent.size();
  Vector2 maxCorner = parent.min() + rt.anchorMax() * parent.size();
  return point - (minCorner + (maxCorner - minCorner) * rt.pivot());
}

}  // namespace

void VirtualJoystick::Show(bool show) {
  if (CanvasGroup* group = Group()) group->alpha = show ? 1.0f : 0.0f;
  if (!show) Release();
}

bool VirtualJoystick::isShown() const {
  CanvasGroup* group = Group();
  return !group || group->alpha > 0;
}

void VirtualJoystick::Relayout() {
  if (held_) return;  // the ring stays under the finger
  RectTransform* area = gameObject().rectTransform();
  if (!area) return;
  Rect rect = area->rect();
  placedFor_ = rect;
  PlaceRing(rect.min() + restPoint * rect.size());
}

void VirtualJoystick::Start() { Relayout(); }

void VirtualJoystick::Update() {
  const Input& input = world().input();
  if (input.pointerPressed && !held_) TryPress(input.pointerPosition);
  if (!held_) return;
  if (!isShown()) {
    Release();
    return;
  }
  Follow(input.pointerPosition);
  if (!input.pointerDown) Release();
}

// The area changes size when the screen does, and once the canvas is first fitted. A held
// stick lets go then: the point it was pressed at no longer means the same place.
void VirtualJoystick::LateUpdate() {
  RectTransform* area = gameObject().rectTransform();
  if (area && area->rect() != placedFor_) Release();
}

void VirtualJoystick::OnDisable() { Release(); }

bool VirtualJoystick::TryPress(const Vector2& screenPosition) {
  Canvas* canvas = RootCanvas();
  RectTransform* area = gameObject().rectTransform();
  if (!isShown() || !canvas || !area) return false;
  Vector2 local = canvas->ScreenToLocal(screenPosition, *area);
  if (!area->rect().Contains(local)) return false;
  // A press on a button or a dialog belongs to that element, not to the stick; the stick's own
  // images do not count as other UI.
  UiHit hit = RaycastUI(world(), screenPosition);
  if (hit && hit.object != &gameObject() && !hit.object->IsChildOf(gameObject())) return false;
  held_ = true;
  centre_ = local;
  PlaceRing(local);
  return true;
}

void VirtualJoystick::Follow(const Vector2& screenPosition) {
  Canvas* canvas = RootCanvas();
  RectTransform* area = gameObject().rectTransform();
  if (!canvas || !area || radius <= 0) return;
  Vector2 offset = canvas->ScreenToLocal(screenPosition, *area) - centre_;
  float length = glm::length(offset);
  if (length > radius) offset *= radius / length;
  if (knob) knob->SetAnchoredPosition(AnchoredPositionFor(*knob, offset));
  float reach = std::min(length / radius, 1.0f);
  if (reach < deadZone) {
    axes_ = {0, 0};
    distance_ = 0;
    return;
  }
  axes_ = offset / radius;
  distance_ = reach;
}

void VirtualJoystick::Release() {
  held_ = false;
  axes_ = {0, 0};
  distance_ = 0;
  if (knob) knob->SetAnchoredPosition(AnchoredPositionFor(*knob, {0, 0}));
  Relayout();
}

Canvas* VirtualJoystick::RootCanvas() const {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? &canvas->rootCanvas() : nullptr;
}

CanvasGroup* VirtualJoystick::Group() const { return gameObject().GetComponent<CanvasGroup>(); }

void VirtualJoystick::PlaceRing(const Vector2& areaPoint) {
  if (ring) ring->SetAnchoredPosition(AnchoredPositionFor(*ring, areaPoint));
}

void VirtualJoystick::Reflect(FieldVisitor& v) {
  v.Field("ring", ring);
  v.Field("knob", knob);
  v.Field("radius", radius);
  v.Field("deadZone", deadZone);
  v.Field("restPoint", restPoint);
}

}  // namespace engine::ui
