/*
 * Links a character's table row, its cached pose values and its animator. OnInit finds the
 * components, OnShow takes the row of the current show and pushes the poses through the setters,
 * and OnUpdate hands each frame to the derived class. The setters store their value even without
 * an animator, so the getters stay usable.
 */
#include "game/characters/act_controller_base.h"

#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/data/character_table.h"

namespace game {

void ActControllerBase::OnInit(const framework::UserData& userData) {
  SampleEntity::OnInit(userData);
  animator_ = gameObject().GetComponentInChildren<Animator>(true);
  actCtrl_ = gameObject().GetComponent<engine::CharacterController>();
}

void ActControllerBase::OnShow(const framework::UserData& userData) {
  SampleEntity::OnShow(userData);
  gameObject().SetLayer(kActorLayer);

  // Assigned on each show, so a reused entity does not keep its former row. When it is null,
  // ControllerUpdate is not run and RoleType gives None.
  actData_ = EntityParms().Get(ShowParams::ActData);
  if (!actData_) {
    engine::Log::Error("Character '{0}' was shown without a character row (\"ActData\").", gameObject().name());
    return;
  }
  SetMoveAnimType(actData_->WalkType);
  SetIdleAnimType(actData_->IdleType);
  // A positive DefaultAnim of 3 sets "AnimType" to 3 and "Move" to 2; zero or less sets both to 0.
  int defaultAnim = EntityParms().Get(ShowParams::DefaultAnim);
  SetOtherAnimType(defaultAnim > 0 ? static_cast<float>(defaultAnim) : 0.0f);
  SetMove(defaultAnim > 0 ? kOtherAnimMove : 0.0f);
  // A pooled character shown somewhere new takes its pose at once instead of easing from the
  // pose it was hidden in.
  if (auto* rig = gameObject().GetComponent<CharacterRig>()) rig->SnapToPose();
}

void ActControllerBase::OnUpdate(float elapseSeconds, float) {
  // Stored first because ControllerUpdate takes no argument and reads the time through
  // deltaTime().
  deltaTime_ = elapseSeconds;
  // Without its row a character has no speeds or looks to act with.
  if (actData_) ControllerUpdate();
}

void ActControllerBase::SetMove(float value) {
  mMove = value;
  if (animator_) animator_->SetFloat(MOVE_KEY, value);
}

void ActControllerBase::SetMoveAnimType(int value) {
  mMoveAnimType = value;
  if (animator_) animator_->SetFloat(MOVE_TYPE_KEY, static_cast<float>(value));
}

void ActControllerBase::SetIdleAnimType(int value) {
  mIdleAnimType = value;
  if (animator_) animator_->SetFloat(IDLE_TYPE_KEY, static_cast<float>(value));
}

void ActControllerBase::SetOtherAnimType(float value) {
  mOtherAnimType = value;
  if (animator_) animator_->SetFloat(OTHER_TYPE_KEY, value);
}

// The row's Id doubles as the ActType value, so table ids and enum values must stay in step.
ActType ActControllerBase::RoleType() const { return actData_ ? static_cast<ActType>(actData_->Id) : ActType::None; }

float ActControllerBase::ControllerHeight() const { return actCtrl_ ? actCtrl_->height() : 0.0f; }

engine::Vector3 ActControllerBase::GetHeadTopPosition(float offsetY) const {
  // Measured along the character's own up axis, so the point follows a tilt. Without a controller
  // the height counts as 0 and only the offset remains.
  return transform().position() + transform().up() * (ControllerHeight() + offsetY);
}

engine::Vector3 ActControllerBase::GetBodyPoint(float bodyRatio) const {
  // A ratio of 0 is the transform's position and 1 the full height; 0.5 on a height of 1.8 gives
  // 0.9.
  return transform().position() + transform().up() * (ControllerHeight() * bodyRatio);
}

}  // namespace game
