/*
 * Moves a follower in two ways and handles its clothes and death. Leaders call a MoveStep method
 * for each frame's step, which closes part of the gap to a slot; facilities call MoveTo, whose
 * overloads build a tween and hand it to StartWalk for the walk, the final turn and the callback.
 * Dead stops any walk, turns the body into a ragdoll and runs a timed sequence that ends by hiding
 * the entity. OnShow undoes the ragdoll state and OnHide kills both sequences, so a follower can
 * be shown again after either.
 */
#include "game/characters/follower_entity.h"

#include <functional>
#include <utility>

#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/util/curve_path.h"
#include "game/util/transform_extension.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"

namespace game {

namespace {

// How much tighter the queue keeps up: a loose trail on the first map teaches the player that
// people follow; later maps and any ride keep them close.
float TrailFactor() {
  if (PlayerEntity::IsPlayerOnSkate) return 20;
  int mapLevel = GF::UserData->GAME_LEVEL();
  return mapLevel == 1 ? 1.0f : 10.0f;
}

}  // namespace

void FollowerEntity::OnInit(const framework::UserData& userData) {
  ActControllerBase::OnInit(userData);
  bodyNode_ = TransformExtension::FindWithTag(transform(), "HumanBody");
  headNode_ = TransformExtension::FindWithTag(transform(), "Head");
  // Kept so that SetRagdollEnable(false) can put the head back after physics has moved it.
  if (headNode_) initHeadLocalPos_ = headNode_->localPosition();
}

void FollowerEntity::OnShow(const framework::UserData& userData) {
  ActControllerBase::OnShow(userData);
  skinColorType = LevelEntity::Instance ? LevelEntity::Instance->LoadFollowerSkin(Id()) : 1;
  // This also switches the controller on, so the line that switches it off has to come afterwards.
  SetRagdollEnable(false);
  // Followers walk through each other and through the player; only their leader places them.
  if (actCtrl()) actCtrl()->SetEnabled(false);
  // Runs after the remembered skin is loaded, so a clothType given with this showing overrides it.
  InitClothType();
}

void FollowerEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
  walk_.Kill();
  // Dropped along with the walk, so a hidden follower keeps no hold on what the callback captured.
  onArrived_ = nullptr;
  death_.Kill();
  if (LevelEntity::Instance) LevelEntity::Instance->HideFollowerSkin(Id());
  ActControllerBase::OnHide(isShutdown, userData);
}

void FollowerEntity::MoveStepFromPlayer(const engine::Vector3& targetPos, const engine::Quaternion& rotation,
                                        float followerMoveSmooth, float) {
  float dt = deltaTime();
  engine::Vector3 position = transform().position();
  float gap = engine::Distance(position, targetPos);
  // The share of the gap closed this frame, clamped so that it never overshoots. With dt 0.02 and
  // a smoothing of 5, the first map gives 0.1, a tenth of the gap; later maps give 1, which lands
  // on the slot at once.
  float k = engine::Clamp01(dt * followerMoveSmooth * TrailFactor());
  transform().SetPositionAndRotation(position + (targetPos - position) * k, rotation);
  // The gap was measured before the step, so the walk blend rises while the slot keeps moving
  // ahead and eases back to 0 once the follower stands on it.
  SetMove(engine::Lerp(Move(), gap > Const::FLOAT_MIN ? 1.0f : 0.0f, dt * ANIM_SMOOTH));
  if (ActData()) SetMoveAnimType(PlayerEntity::IsPlayerOnSkate ? 3 : ActData()->WalkType);
}

void FollowerEntity::MoveStepFromAIPlayer(const engine::Vector3& targetPos, const engine::Quaternion& rotation,
                                          float followerMoveSmooth, float) {
  float dt = deltaTime();
  engine::Vector3 position = transform().position();
  float gap = engine::Distance(position, targetPos);
  // Leaves out TrailFactor, so the player's map level and riding do not change how an AI worker's
  // queue keeps up.
  float k = engine::Clamp01(dt * followerMoveSmooth);
  transform().SetPositionAndRotation(position + (targetPos - position) * k, rotation);
  SetMove(engine::Lerp(Move(), gap > Const::FLOAT_MIN ? 1.0f : 0.0f, dt * ANIM_SMOOTH));
  if (ActData()) SetMoveAnimType(ActData()->WalkType);
}

void FollowerEntity::MoveStepFromRoomA(const engine::Vector3& targetPos, const engine::Quaternion& rotation,
                                       float followerMoveSmooth, float followerRotateSmooth) {
  MoveStepFromAIPlayer(targetPos, rotation, followerMoveSmooth, followerRotateSmooth);
}

void FollowerEntity::MoveTo(const std::vector<engine::Vector3>& movePoints, const engine::Vector3& forward,
                            std::function<void()> onArrived, float moveSpeed) {
  // FaceTravel compares against this position; without the reset, the first update would turn the
  // follower along a line from wherever it was last recorded.
  lastFramePosition = transform().position();
  // Six units at speed 3 take 2 seconds. A speed of 0 or less gives a duration of 0 instead of a
  // division by zero.
  float duration = moveSpeed > 0 ? CurvePath::GetPathLength(movePoints, false) / moveSpeed : 0;
  StartWalk(world().tweens().Path(transform(), movePoints, duration), forward, std::move(onArrived));
}

void FollowerEntity::MoveTo(const engine::Vector3& targetPos, const engine::Vector3& forward,
                            std::function<void()> onArrived, float moveSpeed) {
  lastFramePosition = transform().position();
  float duration = moveSpeed > 0 ? engine::Distance(transform().position(), targetPos) / moveSpeed : 0;
  StartWalk(world().tweens().Move(transform(), targetPos, duration), forward, std::move(onArrived));
}

void FollowerEntity::MoveTo(const engine::Vector3& pos, std::function<void()> onArrived, float moveSpeed) {
  MoveTo(pos, engine::Normalized(pos - transform().position()), std::move(onArrived), moveSpeed);
}

void FollowerEntity::StartWalk(engine::TweenHandle walk, const engine::Vector3& forward,
                               std::function<void()> onArrived) {
  // A new walk replaces the old one together with its callback, so the earlier caller is not told
  // of an arrival.
  walk_.Kill();
  onArrived_ = std::move(onArrived);
  SetMove(1);
  walk.SetEase(engine::Ease::Linear).OnUpdate([this] { FaceTravel(); });
  // A zero `forward` keeps the heading the walk ended with.
  engine::Vector3 facing = engine::Magnitude(forward) > Const::FLOAT_MIN ? forward : transform().forward();
  // Turns at one full circle per second: 90 degrees between the heading at this call and `facing`
  // take 0.25 seconds.
  float turnSeconds = engine::Angle(transform().forward(), facing) / 360.0f;
  auto turn = world().tweens().Rotate(transform(), engine::LookRotation(facing), turnSeconds);
  auto sequence = world().tweens().Sequence();
  // The callback waits in a member, so that the completion captures no more than fits in place.
  sequence.Append(walk).Append(turn).SetTarget(gameObject()).OnComplete([this] {
    // Comes before the callback, because a walk started there sets Move back to 1.
    SetMove(0);
    // Taken out first: arriving may start the next walk.
    if (std::function<void()> arrived = std::exchange(onArrived_, nullptr)) arrived();
  });
  // Holds the whole sequence, so killing walk_ stops the final turn as well as the walk.
  walk_ = sequence;
}

void FollowerEntity::StopMove() {
  walk_.Kill();
  onArrived_ = nullptr;
  // The completion that normally resets Move does not run for a stopped walk.
  SetMove(0);
}

void FollowerEntity::FaceTravel() {
  engine::Vector3 position = transform().position();
  engine::Vector3 direction = engine::Normalized(position - lastFramePosition);
  // A frame without movement gives no direction, so the heading is left alone.
  if (engine::Magnitude(direction) > Const::FLOAT_MIN) transform().SetForward(direction);
  lastFramePosition = position;
}

void FollowerEntity::Dead(const engine::Vector3& force, float hideEntityDelay, float showSplashFxDelay,
                          float showBloodFxDelay) {
  // Comes first so that the walk tween does not go on moving the body while physics has it.
  StopMove();
  // Has to precede AddForce: a kinematic body does not react to forces.
  SetRagdollEnable(true);
  if (auto* rig = gameObject().GetComponent<CharacterRig>()) rig->Fall(force);
  for (auto* body : gameObject().GetComponentsInChildren<engine::RigidBody>(true)) {
    body->AddForce(force, engine::ForceMode::Impulse);
  }
  auto effectAt = [this](const char* name, float lifeTime) {
    // Read when the effect is shown, not when Dead is called, so the effect appears where the body
    // has got to by then.
    engine::Vector3 at = bodyNode_ ? bodyNode_->position() : transform().position();
    EntityExtension::ShowEntity(name, "ParticleEntity", Const::EntityGroup::Effect,
                                {ShowParams::Position(at), ShowParams::LifeTime(lifeTime)});
  };
  death_ = world().tweens().Sequence();
  // The delays add up. With 0.5 for the splash, 1 for the blood and 2 for hiding, the splash shows
  // at 0.5 seconds, the pool at 1.5, and the body is hidden at 3.5.
  death_.AppendInterval(showSplashFxDelay)
      .AppendCallback([effectAt] { effectAt("Particles/BloodExplosion", 2); })
      .AppendInterval(showBloodFxDelay)
      .AppendCallback([effectAt] { effectAt("Particles/BloodPoolGrowing", 3); })
      .AppendInterval(hideEntityDelay)
      .AppendCallback([this] { EntityExtension::HideEntitySafe(this); })
      .SetTarget(gameObject());
}

void FollowerEntity::SetRagdollEnable(bool enable) {
  // Controller and animator run in the opposite state to the physics bodies, so animation and
  // ragdoll do not both drive the joints.
  if (actCtrl()) actCtrl()->SetEnabled(!enable);
  if (animator()) animator()->SetEnabled(!enable);
  if (!enable) {
    if (headNode_) headNode_->SetLocalPosition(initHeadLocalPos_);
    if (auto* rig = gameObject().GetComponent<CharacterRig>()) rig->Recover();
  }
  for (auto* body : gameObject().GetComponentsInChildren<engine::RigidBody>(true)) {
    body->SetIsKinematic(!enable);
    // Reaches only a collider on the same object as a rigid body; others keep their state.
    if (auto* collider = body->gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(enable);
  }
}

void FollowerEntity::InitClothType() {
  const int* clothType = EntityParms().Find(Params::ClothType);
  if (!clothType) return;
  // Saved before the early returns below, so the level remembers the colour even for models that
  // are not recoloured here.
  if (LevelEntity::Instance) LevelEntity::Instance->SaveFollowerSkin(Id(), *clothType);
  skinColorType = *clothType;
  // The multi-colour homeless models carry their colour in the asset itself.
  if (gameObject().name().starts_with("Homeless")) return;
  // Rigged people change clothes by colour rather than by swapping whole models.
  if (auto* rig = gameObject().GetComponent<CharacterRig>(); rig && rig->WearCloth(*clothType)) return;
  int children = gameObject().childCount();
  // With five children, clothType 2 shows child 3, while clothType 4 would need child 5, so the
  // clothes stay as they are.
  if (*clothType + 1 >= children) return;
  // Starts at 1 because child 0 is not a set of clothes and keeps its state.
  for (int i = 1; i < children; ++i) gameObject().GetChild(i)->SetActive(i == *clothType + 1);
}

}  // namespace game
