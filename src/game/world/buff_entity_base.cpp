/*
 * Runs a buff pickup from its show to its removal. OnShow loads the parameters and clears the
 * state of an earlier show, and OnUpdate moves the icon and counts the lifetime. The player's
 * touch opens the dialog, whose outcome comes back through UseBuff, DoNotUseBuff or the hide hook.
 * These paths all end in RemoveBuff, where removed_ makes sure the block is told and the entity
 * hidden once per show.
 */
#include "game/world/buff_entity_base.h"

#include <cmath>
#include <numbers>

#include "engine/collider.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/buff_table.h"
#include "game/data/const.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/world/buff_dialog_params.h"
#include "game/world/entity_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"

namespace game {

namespace {

constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kIconChild = "Icon";
// A pickup is no zone of the level: no guide step names it.
constexpr int kNoLevelZone = -1;

// A missing row leaves the name empty, as in "Pop_", because OnShow reports even a pickup without
// a row.
void SendItemsEvent(std::string_view step, const BuffTable* row) {
  GF::AD->SendEvent("Items", {{"Value", engine::Format("{0}_{1}", step, row ? row->PfbName : std::string())}});
}

}  // namespace

void BuffEntityBase::OnInit(const framework::UserData& userData) {
  EntityBase::OnInit(userData);
  if (engine::Transform* icon = transform().Find(kIconChild)) {
    icon_ = icon;
    // The rest position is kept so that Bob can set an absolute place every frame; adding to the
    // current one would let the icon drift.
    iconRest_ = icon->localPosition();
  }
}

void BuffEntityBase::OnShow(const framework::UserData& userData) {
  EntityBase::OnShow(userData);
  const ParamMap& p = EntityParms();
  OwnerBlock = p.Get(Params::Block);
  BuffData = p.Get(Params::Row);
  attachSpawnPoint = p.Get(Params::SpawnPoint);
  focusPoint = p.Get(Params::FocusPoint);
  isFirstFree = p.Get(Params::IsFirstFree);
  mInUse = false;
  removed_ = false;
  cdTimer = 0;
  bobClock_ = 0;
  buffDialogOpened = false;
  if (!BuffData)
    engine::Log::Error("Buff pickup '{0}' shown without its buff row; it leaves at once.", gameObject().name());
  SendItemsEvent("Pop", BuffData);
}

void BuffEntityBase::OnHide(bool isShutdown, const framework::UserData& userData) {
  // Hidden with the level: the block must not count it on the map any longer.
  if (!removed_ && OwnerBlock) OwnerBlock->OnBuffRemoved(EntityId(), attachSpawnPoint.get());
  removed_ = true;
  EntityBase::OnHide(isShutdown, userData);
}

void BuffEntityBase::OnUpdate(float elapseSeconds, float) {
  if (removed_) return;
  // Checked before LifeTime is read below, as a pickup shown without a row has none.
  if (!BuffData) {
    RemoveBuff();
    return;
  }
  Bob(elapseSeconds);
  // Placed after Bob, so the icon keeps moving while the open dialog holds the lifetime clock.
  if (buffDialogOpened) return;
  cdTimer += elapseSeconds;
  if (cdTimer >= BuffData->LifeTime) RemoveBuff();
}

void BuffEntityBase::Bob(float elapseSeconds) {
  engine::Transform* icon = icon_.get();
  // While the world is not drawn the bob clock stands still too, so the motion resumes where it
  // stopped.
  if (!icon || !world().drawn()) return;
  bobClock_ += elapseSeconds;
  // One bob takes 1.25 s at 0.8 per second: at 0.3125 s the sine is 1 and the icon stands 0.3
  // above its rest. The spin below needs 4 s for a full turn.
  const float wave = std::sin(2 * std::numbers::pi_v<float> * kBobPerSecond * bobClock_);
  icon->SetLocalPosition(iconRest_ + engine::Vector3(0, kBobHeight * wave, 0));
  icon->SetLocalEulerAngles(engine::Vector3(0, kSpinDegreesPerSecond * bobClock_, 0));
}

void BuffEntityBase::OnTriggerEnter(engine::Collider& other) {
  // The cheap flags and the tag are tested before the level and the component lookup.
  if (removed_ || mInUse || buffDialogOpened || !other.gameObject().CompareTag(kPlayerTag)) return;
  if (!LevelEntity::Instance || !LevelEntity::Instance->IsStart) return;
  // Workers walk through pickups: only the player takes them, and not while the guide keeps
  // him to its own zone.
  const PlayerEntity* player = other.gameObject().GetComponent<PlayerEntity>();
  if (!player || player != LevelEntity::Instance->player() || !player->CanTrigger(kNoLevelZone)) return;
  ShowBuffDialog(isFirstFree);
}

void BuffEntityBase::ShowBuffDialog(bool isFree) {
  LevelHud* hud = LevelHud::Open();
  // Leaves the pickup unchanged, so walking in again can still open the dialog.
  if (!hud || hud->IsDialogLoading(UIViews::BuffDialog)) return;
  hud->CloseFacilityPanels();
  buffDialogOpened = true;
  engine::Ref<BuffEntityBase> self(this);
  // The id of this show is kept by value, to be compared when the dialog closes.
  const int shownAs = EntityId();
  const int opened = hud->ShowDialog(
      UIViews::BuffDialog,
      {BuffDialogParams::BuffEntity(self), BuffDialogParams::IsFree(isFree), Const::UIParmKey::OnHide([self, shownAs] {
         // The pickup may have been taken and shown again elsewhere since.
         if (!self || self->EntityId() != shownAs) return;
         self->buffDialogOpened = false;
         self->RemoveBuff();
       })});
  // A negative result means no dialog opened, so the flag is taken back; otherwise the lifetime
  // clock would stay stopped and later touches would be ignored.
  if (opened < 0) {
    buffDialogOpened = false;
    engine::Log::Warning("Buff pickup '{0}': the buff dialog is missing; the pickup stays.", gameObject().name());
    return;
  }
  SendItemsEvent("Trigger", BuffData);
}

void BuffEntityBase::UseBuff() {
  if (!BuffData) return;
  if (isFirstFree) GF::Setting->SetBool(GameBlock::FirstUseKey(BuffData->Id), true);
  // A second call in the same show ends here, so the buff is applied once.
  if (mInUse || removed_) return;
  mInUse = true;
  GF::Setting->SetInt(engine::Format("BUFF_{0}", BuffData->Id), 1);
  FocusCamera();
  ApplyBuff();
  SendItemsEvent("Use", BuffData);
  if (OwnerBlock && OwnerBlock->Manager) OwnerBlock->Manager->NoteBuffTaken(*BuffData);
  // Comes last, after the steps that still need the pickup's place, row and block.
  RemoveBuff();
}

void BuffEntityBase::DoNotUseBuff() { RemoveBuff(); }

void BuffEntityBase::RemoveBuff() {
  // Closing the dialog after the buff was used or refused calls this again, and that call must
  // change nothing.
  if (removed_) return;
  // Set before the entity is hidden, so that OnHide does not report the removal to the block a
  // second time.
  removed_ = true;
  if (OwnerBlock) OwnerBlock->OnBuffRemoved(EntityId(), attachSpawnPoint.get());
  EntityExtension::HideEntitySafe(this);
}

void BuffEntityBase::FocusCamera() {
  engine::Transform* point = focusPoint.get();
  CameraSwitcher* switcher =
      CameraFollower::Instance ? CameraFollower::Instance->gameObject().GetComponent<CameraSwitcher>() : nullptr;
  // Without a focus point or a camera switcher the view stays where it is, and UseBuff goes on to
  // apply the buff.
  if (!point || !switcher) return;
  switcher->FocusUnlockPoint(*point, point->position() + kFocusOffset, kFocusAngles, kFocusSeconds, false);
}

}  // namespace game
