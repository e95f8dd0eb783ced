/*
 * Turns pointer state into handler calls and keeps a gesture's targets between frames. Press
 * chooses the target objects, Move and Release work on those whatever lies under the pointer
 * later, and Release clears them.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// Looked up anew before each event, so an object deactivated or a component disabled during the
// gesture is skipped.
template <class H>
H* HandlerOn(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  for (auto& component : object->components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(component.get())) return handler;
  }
  return nullptr;
}

// The first object from `from` upwards with an H handler.
template <class H>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* object = from; object; object = object->parent()) {
    if (HandlerOn<H>(object)) return object;
  }
  return nullptr;
}

}  // namespace

void EventSystem::Update() { Process(world().input()); }

void EventSystem::Process(const Input& input) {
  if (input.pointerPressed) Press(input.pointerPosition);
  // Move also runs on the release frame, so the last movement can still start a drag before
  // Release chooses between drag and click. A press and release in one frame run all three steps
  // in order.
  if (input.pointerDown || input.pointerReleased) Move(input.pointerPosition);
  if (input.pointerReleased) Release(input.pointerPosition);
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPosition) {
  return ui::IsPointerOverUI(world(), screenPosition);
}

void EventSystem::Press(const Vector2& position) {
  // Drops targets left from a press whose release was not seen.
  Reset();
  UiHit hit = RaycastUI(world(), position);
  event_.position = event_.pressPosition = lastPosition_ = position;
  event_.hit = hit.object;
  event_.canvas = hit.canvas;
  if (!hit) return;
  // The three searches are independent: a press on a button inside a draggable panel can click the
  // one and drag the other.
  down_ = Ref<GameObject>(FindHandler<PointerDownHandler>(hit.object));
  click_ = Ref<GameObject>(FindHandler<PointerClickHandler>(hit.object));
  drag_ = Ref<GameObject>(FindHandler<DragHandler>(hit.object));
  press_ = down_ ? down_ : click_;
  event_.pressed = press_.get();
  if (auto* handler = HandlerOn<PointerDownHandler>(down_.get())) handler->OnPointerDown(event_);
}

void EventSystem::Move(const Vector2& position) {
  event_.delta = position - lastPosition_;
  event_.position = lastPosition_ = position;
  if (!drag_) return;
  auto* handler = HandlerOn<DragHandler>(drag_.get());
  if (!handler) return;
  // Measured from the press position, so slow movement adds up: with a threshold of 10, steps of 4
  // pixels in one direction start the drag on the third. OnDrag follows in the same call, with
  // that frame's 4 pixels as delta.
  if (!event_.dragging && glm::length(position - event_.pressPosition) >= dragThreshold) {
    event_.dragging = true;
    handler->OnBeginDrag(event_);
  }
  if (event_.dragging && event_.delta != Vector2(0, 0)) handler->OnDrag(event_);
}

void EventSystem::Release(const Vector2& position) {
  event_.position = position;
  if (auto* up = HandlerOn<PointerUpHandler>(down_.get())) up->OnPointerUp(event_);
  if (event_.dragging) {
    if (auto* handler = HandlerOn<DragHandler>(drag_.get())) handler->OnEndDrag(event_);
  } else if (click_) {
    UiHit hit = RaycastUI(world(), position);
    event_.hit = hit.object;
    // Compares handler objects, not hit objects, so releasing over another child of the same
    // button still clicks.
    if (hit && FindHandler<PointerClickHandler>(hit.object) == click_.get()) {
      if (auto* handler = HandlerOn<PointerClickHandler>(click_.get())) handler->OnPointerClick(event_);
    }
  }
  Reset();
}

void EventSystem::Reset() {
  press_.reset();
  down_.reset();
  click_.reset();
  drag_.reset();
  event_ = {};
}

void EventSystem::Reflect(FieldVisitor& v) { v.Field("dragThreshold", dragThreshold); }

}  // namespace engine::ui
