/*
 * Draws a random begging pose at every show and swaps it for the follower animations on pickup;
 * without an animator the pose is skipped, but the idle and move types are still set.
 */
#include "game/world/beggar_entity.h"

#include "engine/world.h"
#include "game/characters/animator.h"

namespace game {

void BeggarEntity::OnInit(const framework::UserData& userData) {
  FollowerEntity::OnInit(userData);
  skinColorType = 1;
}

void BeggarEntity::OnShow(const framework::UserData& userData) {
  FollowerEntity::OnShow(userData);
  if (Animator* anim = animator()) {
    anim->SetFloat(kBeggarAnimKey, static_cast<float>(world().random().Range(0, kBeggarPoses)));
  }
}

void BeggarEntity::ChangeToFollowerAnim() {
  if (Animator* anim = animator()) anim->SetFloat(kBeggarAnimKey, 0);
  SetIdleAnimType(1);
  SetMoveAnimType(1);
}

}  // namespace game
