/*
 * Swings doors with tweens and closes them through a delayed call, keeping no state of its own:
 * each turn starts from the angle the door has at that moment.
 */
#include "game/world/facility_doors.h"

#include <cmath>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace game::FacilityDoors {

float Angle(const engine::Transform* door) {
  if (!door) return 0;
  const float y = door->localEulerAngles().y;
  // Read as 240, a door at -120 would take twice as long to close.
  return y > 180 ? y - 360 : y;
}

void Turn(engine::Component& owner, engine::Transform* first, engine::Transform* second, float toAngle,
          float fullTurnSeconds, float trailingDelay) {
  engine::TweenManager& tweens = owner.world().tweens();
  // With 3 seconds for a full turn, going from 0 to -120 takes 3 * 120 / 360 = 1 second.
  const float duration = fullTurnSeconds * std::abs(toAngle - Angle(first)) / 360.0f;
  const engine::Vector3 euler(0, toAngle, 0);
  if (first) {
    tweens.Kill(*first);
    tweens.LocalRotate(*first, euler, duration).SetTarget(*first);
  }
  if (second) {
    tweens.Kill(*second);
    tweens.LocalRotate(*second, euler, duration).SetDelay(trailingDelay).SetTarget(*second);
  }
}

void CloseUnlessPassing(engine::Component& owner, std::function<bool()> stillPassing, std::function<void()> close) {
  engine::Ref<engine::Component> alive(&owner);
  owner.world().scheduler().DelayedCall(
      kCloseDelay,
      [alive, stillPassing = std::move(stillPassing), close = std::move(close)] {
        // Asked when the delay ends, so a follower sent through meanwhile keeps the doors open.
        if (alive && !stillPassing()) close();
      },
      &owner);
}

}  // namespace game::FacilityDoors
