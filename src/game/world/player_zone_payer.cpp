/*
 * Answers zones by passing their questions to the bound player; unbound, it refuses both.
 */
#include "game/world/player_zone_payer.h"

#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/world/entity_extension.h"

namespace game {

bool PlayerZonePayer::CanTrigger(int triggerInstanceId) const {
  return player_ && player_->CanTrigger(triggerInstanceId);
}

bool PlayerZonePayer::GiveFollower(ActType type, const engine::Vector3& point, float speed,
                                   std::function<void()> onArrived) {
  if (!player_) return false;
  FollowerEntity* follower = player_->PopFollower(type);
  if (!follower) return false;
  // The walk ends later, when the follower may be gone; the callback checks for that, and
  // onArrived runs either way.
  engine::Ref<FollowerEntity> walking(follower);
  follower->MoveTo(
      point,
      [walking, onArrived = std::move(onArrived)] {
        if (walking) EntityExtension::HideEntitySafe(walking.get());
        if (onArrived) onArrived();
      },
      speed);
  // True means the walk has begun, not that the follower has arrived.
  return true;
}

}  // namespace game
