/*
 * Fires a bullet effect at a follower and kills the follower when the flight ends. Fire settles
 * the target, the direction and the duration at once, then leaves the rest to two nested
 * callbacks, one run when the bullet entity is shown and one when its tween completes. These keep
 * copies of the target and direction, so the bullet does not follow a moving victim, and hold the
 * room and the follower through Refs, as either may be gone by then.
 */
#include "game/minigames/room_shot.h"

#include <limits>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/entity_logic.h"
#include "game/characters/follower_entity.h"
#include "game/world/entity_extension.h"
#include "game/world/game_room_base.h"
#include "game/world/sample_entity.h"
#include "game/world/sound_extension.h"

namespace game::RoomShot {

namespace {

// The direction must have length 1, so that the random impulse alone sets the strength of the
// push.
void Hit(GameRoomBase& room, FollowerEntity& follower, const engine::Vector3& direction, engine::Vector2 impulseRange) {
  const float impulse = room.world().random().Range(impulseRange.x, impulseRange.y);
  follower.Dead(direction * impulse, room.hideDeadPlayerDelay, room.showSplashFxDelay, room.showBloodFxDelay);
}

}  // namespace

engine::Transform* NearestFirePoint(const engine::Transform& firePoints, const engine::Vector3& target) {
  engine::Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < firePoints.childCount(); ++i) {
    engine::Transform* point = firePoints.GetChild(i);
    const float d = glm::distance(point->position(), target);
    if (d < best) {
      best = d;
      nearest = point;
    }
  }
  return nearest;
}

void Fire(GameRoomBase& room, const engine::Transform* firePoints, FollowerEntity& follower, float bulletSpeed,
          engine::Vector2 impulseRange) {
  const engine::Vector3 target = follower.transform().position() + engine::Vector3(0, kTargetHeight, 0);
  engine::Transform* from = firePoints ? NearestFirePoint(*firePoints, target) : nullptr;
  // Told before the branch below, so the room hears of the kill once whether or not a bullet
  // flies.
  room.OnKillPlayer();
  if (!from) {
    Hit(room, follower, engine::Vector3(0, 1, 0), impulseRange);
    return;
  }
  const engine::Vector3 start = from->position();
  const float distance = glm::distance(start, target);
  // A muzzle on the target itself would mean dividing by zero, so a fixed direction stands in.
  const engine::Vector3 direction = distance > 1e-5f ? (target - start) / distance : engine::Vector3(0, 0, 1);
  const engine::Vector3 euler = engine::EulerAngles(engine::LookRotation(direction));
  const int bullet = EntityExtension::ShowEntity("Effect/Bullet", SampleEntity::kTypeName, Const::EntityGroup::Effect,
                                                 {ShowParams::Position(start), ShowParams::Rotation(euler)});
  engine::Ref<GameRoomBase> roomRef(&room);
  engine::Ref<FollowerEntity> victim(&follower);
  // A distance of 10 at speed 20 takes 0.5 s; a speed of zero or less makes the flight instant.
  const float duration = bulletSpeed > 0 ? distance / bulletSpeed : 0;
  EntityExtension::WhenShown(bullet, [=](framework::EntityLogic& shot) {
    SoundExtension::PlayEffect(kShootSound);
    engine::Transform& at = shot.gameObject().transform();
    at.SetRotation(engine::LookRotation(direction));
    engine::TweenManager& tweens = shot.world().tweens();
    tweens.Kill(at);
    const int id = shot.Id();
    tweens.Move(at, target, duration).SetEase(engine::Ease::Linear).SetTarget(at).OnComplete([=] {
      // Only the hit depends on both still existing; the bullet is hidden either way.
      if (roomRef && victim) Hit(*roomRef, *victim, direction, impulseRange);
      EntityExtension::HideEntitySafe(id);
    });
  });
}

}  // namespace game::RoomShot
