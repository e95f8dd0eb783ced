/*
 * Drags the platform after a point fixed in the master's frame. ShowPetWithPlayer must run first,
 * since it sets the master and snaps the platform into place; LateUpdate then closes part of the
 * remaining gap per frame.
 */
#include "game/characters/pet_mover.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"

namespace game {

void PetMover::Reflect(engine::FieldVisitor& v) {
  v.Field("queueOffset", queueOffset);
  v.Field("moveSpeed", moveSpeed);
}

engine::Vector3 PetMover::Target() const { return masterTrans->TransformPoint(queueOffset); }

void PetMover::ShowPetWithPlayer(engine::Transform& playerTrans) {
  isFollowPlayer = true;
  masterTrans = &playerTrans;
  lastPos = Target();
  transform().SetPosition(lastPos);
  transform().SetRotation(playerTrans.rotation());
  // Read only here, so the factor holds until the pet is next shown.
  fixFactor = GF::UserData && GF::UserData->GAME_LEVEL() == 1 ? kFirstMapFactor : 1;
}

void PetMover::LateUpdate() {
  if (!isFollowPlayer || !masterTrans) return;
  const float dt = world().time().deltaTime;
  lastPos = Target();
  const engine::Quaternion heading = engine::LookRotation(masterTrans->forward());
  transform().SetRotation(engine::Nlerp(transform().rotation(), heading, std::clamp(2 * dt, 0.0f, 1.0f)));
  const engine::Vector3 at = transform().position();
  if (engine::Distance(at, lastPos) < kStopDistance) return;
  const float boardFactor = PlayerEntity::IsPlayerOnSkate ? 2.0f : 1.0f;
  // The step is a share of the gap: at dt 0.02 and moveSpeed 1 it is 0.04, on a board 0.08. The
  // clamp keeps a long frame from overshooting.
  const float t = std::clamp(fixFactor * 2 * dt * moveSpeed * boardFactor, 0.0f, 1.0f);
  transform().SetPosition(at + (lastPos - at) * t);
}

}  // namespace game
