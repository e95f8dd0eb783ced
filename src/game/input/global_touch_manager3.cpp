/*
 * Update sends the first touch by its phase to Began, Moved or Ended, which keep the public state
 * and raise the static events. A stroke counts as moving from its first Moved, which sets
 * isTouchDown, until Ended clears it, and the stationary case relies on that flag.
 */
#include "game/input/global_touch_manager3.h"

#include <glm/geometric.hpp>

#include "engine/input.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"

namespace game {

void GlobalTouchManager3::Awake() { instance = this; }

void GlobalTouchManager3::OnDestroy() {
  // Another instance may have registered itself since, and its entry must survive this one's
  // destruction.
  if (instance == this) instance = nullptr;
}

// A finger held when the manager goes away would otherwise never be let go by its listeners.
void GlobalTouchManager3::OnDisable() { TouchUpEvent.Raise(); }

void GlobalTouchManager3::Update() {
  const engine::Input& input = world().input();
  if (input.touches.empty()) return;
  const engine::Touch& touch = input.touches.front();
  if (engine::ui::IsPointerOverUI(world(), touch.position)) return;
  // A pinch or a second thumb is not a steer.
  bool single = input.mouseButtonHeld || input.touches.size() == 1;
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      Began(touch, single);
      break;
    case engine::TouchPhase::Moved:
      if (single) Moved(touch);
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      Ended();
      break;
    case engine::TouchPhase::Stationary:
      // Repeats the last movement: a finger that moved by (3, 0) and then stops keeps raising (3,
      // 0). Before the first move there is nothing to repeat.
      if (isTouchDown && single) TouchMoveEvent.Raise(mouseDelta);
      break;
  }
}

void GlobalTouchManager3::Began(const engine::Touch& touch, bool single) {
  if (TouchDownEvent.HasListeners() && single) TouchDownEvent.Raise({touch.position.x, touch.position.y, 0});
  mouseDelta = {0, 0, 0};
  mouseLastPos = {0, 0, 0};
  touchStationary = false;
}

void GlobalTouchManager3::Moved(const engine::Touch& touch) {
  isTouchDown = true;
  mouseDelta = {touch.deltaPosition.x, touch.deltaPosition.y, 0};
  touchStationary = touch.deltaPosition.x != 0 && touch.deltaPosition.y != 0;
  TouchMoveEvent.Raise(mouseDelta);
}

void GlobalTouchManager3::Ended() {
  // Raised before the state changes, so listeners still see isTouchDown as it was and the last
  // movement in pixels.
  TouchUpEvent.Raise();
  isTouchDown = false;
  // The length test avoids dividing by zero after a tap without movement; (3, 4, 0) becomes (0.6,
  // 0.8, 0).
  if (glm::length(mouseDelta) > 0) mouseDelta = glm::normalize(mouseDelta);
  mouseLastPos = {0, 0, 0};
}

void GlobalTouchManager3::Reflect(engine::FieldVisitor& v) {
  v.Field("isTouchDown", isTouchDown);
  v.Field("mouseDelta", mouseDelta);
  v.Field("touchStationary", touchStationary);
  v.Field("mouseLastPos", mouseLastPos);
}

}  // namespace game
