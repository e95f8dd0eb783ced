#include "game/minigames/room_shot.h"

#include <limits>

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/entity.h"
#include "framework/entity_logic.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/ui/sound_extension.h"
#include "game/util/entity_extension.h"
#include "game/world/sample_entity.h"

namespace game::RoomShot {

namespace {

// Entities are pooled: the follower counts as alive only while its id still shows this logic.
bool StillShown(int followerId, const FollowerEntity* follower) {
  if (!GF::Entity) return false;
  framework::Entity* entity = GF::Entity->GetEntity(followerId);
  return entity && entity->logic() == follower;
}

void Kill(FollowerEntity& follower, const engine::Vector3& direction, const ShotSettings& s) {
  float impulse = follower.world().random().Range(s.bulletImpulseForceRange.x, s.bulletImpulseForceRange.y);
  follower.Dead(direction * impulse, s.hideDeadPlayerDelay, s.showSplashFxDelay, s.showBloodFxDelay);
}

}  // namespace

const engine::Transform* NearestFirePoint(const engine::Transform* firePoints, const engine::Vector3& target) {
  if (!firePoints) return nullptr;
  const engine::Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < firePoints->childCount(); ++i) {
    const engine::Transform* point = firePoints->GetChild(i);
    float distance = engine::Distance(point->position(), target);
    if (distance < best) {
      best = distance;
      nearest = point;
    }
  }
  return nearest;
}

int Fire(const engine::Transform* firePoints, FollowerEntity& follower, const ShotSettings& settings) {
  engine::Vector3 target = follower.transform().position() + engine::vec3::up * kTargetHeight;
  const engine::Transform* from = NearestFirePoint(firePoints, target);
  if (!from) {
    engine::Log::Warning("A game room shoots without firing points; the participant falls where it sits.");
    Kill(follower, follower.transform().forward() * -1.0f, settings);
    return 0;
  }
  engine::Vector3 start = from->position();
  engine::Vector3 direction = engine::Normalized(target - start);
  engine::Quaternion aim = engine::LookRotation(direction);
  int followerId = follower.Id();
  FollowerEntity* shot = &follower;
  int bulletId = EntityExtension::ShowEntity<SampleEntity>(
      kBulletEntity, Const::EntityGroup::Effect,
      {{"position", start}, {"rotation", engine::EulerAngles(aim)}, {"localScale", engine::Vector3(1)}});
  EntityExtension::WhenShown(bulletId, [=](framework::EntityLogic& bullet) {
    SoundExtension::PlayEffect(kShootSound);
    engine::Transform& body = bullet.transform();
    body.SetRotation(aim);
    float duration = engine::Distance(start, target) / std::max(settings.bulletSpeed, 1e-3f);
    bullet.world()
        .tweens()
        .Move(body, target, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(bullet.gameObject())
        .OnComplete([=, &bullet] {
          if (StillShown(followerId, shot)) Kill(*shot, direction, settings);
          EntityExtension::HideEntitySafe(&bullet);
        });
  });
  return bulletId;
}

}  // namespace game::RoomShot
