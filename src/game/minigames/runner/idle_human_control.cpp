/*
 * Sets a bystander's pose once, in Start, through animator parameters: standing still, then either
 * a random idle type or the beggar's type with its own pose. Without an Animator it does nothing.
 */
#include "game/minigames/runner/idle_human_control.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "game/characters/act_controller_base.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/util/enum_names.h"

namespace game::MiniGame_RunnerGame {

void IdleHumanControl::Start() {
  auto* animator = gameObject().GetComponent<Animator>();
  if (!animator) return;
  animator->SetFloat(ActControllerBase::MOVE_KEY, 0);
  if (isRandomAnim) {
    animator->SetFloat(ActControllerBase::IDLE_TYPE_KEY,
                       static_cast<float>(world().random().Range(0, kRandomIdlePoses)));
    return;
  }
  // The random poses are numbered from 0, so their count, 3, is the index of the beggar's type.
  // beggarAnim has an effect only on this path.
  animator->SetFloat(ActControllerBase::IDLE_TYPE_KEY, kRandomIdlePoses);
  animator->SetFloat(CharacterRig::kBeggarPoseKey, static_cast<float>(beggarAnim));
}

void IdleHumanControl::Reflect(engine::FieldVisitor& v) {
  v.Field("isRandomAnim", isRandomAnim);
  v.Field("beggarAnim", beggarAnim);
}

}  // namespace game::MiniGame_RunnerGame
