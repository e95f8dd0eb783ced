/*
 * Runs a chase that leads to a single offer per show. ControllerUpdate calls Chase while isRunning
 * holds, and Chase hands over to OfferGuard once the player is near. Losing the player, finding no
 * HUD, failing to open the dialog and closing it all end in Leave, which asks for the next visit
 * and hides the entity.
 */
#include "game/characters/ads_guard_entity.h"

#include "engine/game_object.h"
#include "engine/path_mover.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/data/show_params.h"
#include "game/world/entity_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/ground_plane.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"

namespace game {

namespace {
// He plans anew only once the player has moved this far from where he last ran to.
constexpr float kRetargetDistance = 0.5f;

// Both points are put on the ground plane first, so a difference in height does not count as
// distance.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::distance(GroundPlane::Point(a), GroundPlane::Point(b));
}
}  // namespace

void AdsGuardEntity::OnInit(const framework::UserData& userData) {
  ActControllerBase::OnInit(userData);
  agent_ = gameObject().GetComponent<engine::PathMover>();
  // Adding the missing mover here is what lets OnShow and Chase dereference agent_ without a
  // check.
  if (!agent_) agent_ = gameObject().AddComponent<engine::PathMover>();
}

void AdsGuardEntity::OnShow(const framework::UserData& userData) {
  ActControllerBase::OnShow(userData);
  engine::PathMover& mover = *agent_;
  mover.maxSpeed = kMaxSpeed;
  mover.rotationSpeed = kRotateSpeed;
  mover.endReachedDistance = kReachDistance;
  mover.isStopped = false;
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  targetTrans = player ? &player->transform() : nullptr;
  // Set even without a player: ControllerUpdate then finds no target and sends him away through
  // Leave.
  isRunning = true;
  isShowDialog = false;
  SetMove(1);
  if (targetTrans) mover.SetDestination(targetTrans->position());
}

void AdsGuardEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
  isRunning = false;
  targetTrans = nullptr;
  if (agent_) agent_->isStopped = true;
  ActControllerBase::OnHide(isShutdown, userData);
}

void AdsGuardEntity::ControllerUpdate() {
  if (!isRunning) return;
  engine::Transform* target = targetTrans.get();
  if (!target) {
    Leave();
    return;
  }
  Chase(*target);
}

void AdsGuardEntity::Chase(engine::Transform& target) {
  engine::PathMover& mover = *agent_;
  const engine::Vector3 goal = target.position();
  // Measured against the last destination, so small steps add up: a player 0.3 away from it causes
  // no new plan, one 0.6 away does.
  if (FlatDistance(mover.destination(), goal) > kRetargetDistance) mover.SetDestination(goal);
  if (FlatDistance(transform().position(), goal) >= kReachDistance) return;
  mover.isStopped = true;
  SetMove(0);
  if (!isShowDialog) OfferGuard();
}

void AdsGuardEntity::OfferGuard() {
  // Both flags change before the dialog opens, so no later update can chase on or make a second
  // offer.
  isShowDialog = true;
  isRunning = false;
  LevelHud* hud = LevelHud::Open();
  if (!hud) {
    Leave();
    return;
  }
  hud->CloseFacilityPanels();
  // The dialog may close after the guard is gone, so its callback holds a Ref and tests it instead
  // of using a bare pointer.
  engine::Ref<AdsGuardEntity> self(this);
  const int opened = hud->ShowDialog(UIViews::GuardHireDialog,
                                     {ShowParams::Position(transform().position()), Const::UIParmKey::OnHide([self] {
                                        if (self) self->Leave();
                                      })});
  // Without the dialog he has nothing to offer: he goes, and comes back another time.
  if (opened < 0) Leave();
}

void AdsGuardEntity::Leave() {
  isRunning = false;
  engine::Ref<AdsGuardEntity> self(this);
  // The entity is hidden below before this delay ends, hence the Ref test here too.
  world().scheduler().DelayedCall(
      kDialogMarkDelay,
      [self] {
        if (self) self->isShowDialog = false;
      },
      this, true);
  // With no level running there is nobody to schedule a next visit, and he is only hidden.
  if (GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr) {
    blocks->DelayShowAdsGuardEntity();
  }
  EntityExtension::HideEntitySafe(this);
}

}  // namespace game
