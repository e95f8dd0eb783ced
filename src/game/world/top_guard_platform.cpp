/*
 * Keeps a guard parked on a platform and lends him to the player for a limited time. CheckXUnlock
 * shows the platform and creates the guard once enough unlocks are counted; stepping on the
 * trigger then opens the hire dialog. UseTopGuard walks him to the entry point and starts his
 * timed work, and HideTopGuard walks him back and offers him again. guardEntityId_ tells whether a
 * guard was requested, aiPlayer is filled only once he is shown, and isInUse blocks new offers
 * from the hire until he is home.
 */
#include "game/world/top_guard_platform.h"

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/characters/ai_player_entity.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/show_params.h"
#include "game/progress/user_data_component.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {
// Shorter than the walk, so the guard has finished turning while he is still on his way.
constexpr float kTurnSeconds = 0.3f;
constexpr float kWalkSeconds = 1;
constexpr int kHireExpDots = 50;
}  // namespace

void TopGuardPlatform::Reflect(engine::FieldVisitor& v) {
  UpgradableUnlockable::Reflect(v);
  v.Field("enterTrigger", enterTrigger);
  v.Field("spawnPoint", spawnPoint);
  v.Field("entryPoint", entryPoint);
  v.Field("platformObj", platformObj);
  v.Field("adsSprite", adsSprite);
  v.Field("keepTime", keepTime);
  v.Field("moveSpeed", moveSpeed);
  v.Field("followerCapacity", followerCapacity);
}

void TopGuardPlatform::OnAwake() {
  UpgradableUnlockable::OnAwake();
  SetAdSign(false);
  // Hidden until CheckXUnlock decides; OnEnter ignores the player while shown_ is false.
  SetPlatformShown(false);
}

void TopGuardPlatform::OnStart() {
  UpgradableUnlockable::OnStart();
  if (TriggerHelper* zone = enterTrigger.get()) {
    // Captures this, so OnDestroy clears it.
    zone->onEnter = [this](TriggerHelper&, engine::Collider& other) { OnEnter(other); };
  }
}

void TopGuardPlatform::ForgetHiddenGuard() {
  // The menu hides every entity before it shows the level again, and the guard's working time
  // is not saved: the platform starts over with a parked guard offering the ad.
  if (guardEntityId_ == 0 || GF::Entity->HasEntity(guardEntityId_) || GF::Entity->IsLoadingEntity(guardEntityId_)) {
    return;
  }
  // A guard who is still loading counts as present and is kept. Setting the id to 0 is what lets
  // CheckXUnlock create a new one.
  guardEntityId_ = 0;
  aiPlayer = {};
  isInUse = false;
}

void TopGuardPlatform::OnDestroy() {
  if (TriggerHelper* zone = enterTrigger.get()) zone->onEnter = nullptr;
  UpgradableUnlockable::OnDestroy();
}

engine::Vector3 TopGuardPlatform::EntryPosition() const {
  // Without an entry point the platform's own position serves; UseTopGuard falls back the same way
  // for the rotation.
  return entryPoint ? entryPoint->position() : transform().position();
}

void TopGuardPlatform::CheckXUnlock(int times) {
  // Must run first: with a stale id left in place, the test for 0 below would fail and the
  // platform would stay empty.
  ForgetHiddenGuard();
  // With xUnlockTimes at 3, a count of 2 hides the platform and 3 shows it.
  if (times < xUnlockTimes) {
    SetPlatformShown(false);
  } else {
    SetUnlockRemainCount(0, true, false, false);
    SetPlatformShown(true);
    // This check can run many times, so a guard is created only when none was requested. It also
    // leaves the ad sign off while an existing guard is out working.
    if (guardEntityId_ == 0) {
      CreateTopGuard();
      SetAdSign(true);
    }
  }
  UpgradableUnlockable::CheckXUnlock(times);
}

void TopGuardPlatform::SetPlatformShown(bool shown) {
  shown_ = shown;
  if (engine::GameObject* platform = platformObj.get()) platform->SetActive(shown);
}

void TopGuardPlatform::SetAdSign(bool shown) {
  if (engine::GameObject* sign = adsSprite.get()) sign->SetActive(shown);
}

void TopGuardPlatform::CreateTopGuard() {
  const auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  const CharacterTable* row = table ? table->GetDataRow(kTopGuardActId) : nullptr;
  if (!row) {
    engine::Log::Error("CharacterTable, Has not Id:{0}", kTopGuardActId);
    // The id stays 0 here, so the next CheckXUnlock tries again.
    return;
  }
  const engine::Transform& at = spawnPoint ? *spawnPoint : transform();
  GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  engine::Ref<TopGuardPlatform> self(this);
  ParamMap params{ShowParams::Position(at.position()), ShowParams::Rotation(at.eulerAngles()), ShowParams::ActData(row),
                  ShowParams::OnShow([self](framework::EntityLogic& logic) {
                    // Runs when the entity is shown, by which time the platform may be gone, hence
                    // the Ref. The cast leaves aiPlayer empty if the logic is of another type.
                    if (self) self->aiPlayer = engine::Ref<AIPlayerEntity>(dynamic_cast<AIPlayerEntity*>(&logic));
                  })};
  params.Set(AIPlayerEntity::Params::MoveSpeed, moveSpeed);
  params.Set(AIPlayerEntity::Params::FollowerCapacity, followerCapacity);
  params.Set(AIPlayerEntity::Params::BlocksManager, blocks);
  params.Set(AIPlayerEntity::Params::IsAdsTempAI, true);
  params.Set(AIPlayerEntity::Params::Platform, this);
  // The id is known as soon as the request is made, while aiPlayer may still be empty; UseTopGuard
  // therefore tests aiPlayer and not the id.
  guardEntityId_ = EntityExtension::ShowEntity(row->SkinPfb, AIPlayerEntity::kTypeName, Const::EntityGroup::Player,
                                               std::move(params));
}

void TopGuardPlatform::OnEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(Const::Tags::Player) || isInUse || !shown_) return;
  const LevelEntity* level = LevelEntity::Instance;
  if (!level || !level->IsStart) return;
  ZonePayer* payer = ZonePayer::Of(other);
  // A player collider without a ZonePayer is let through; one that has a payer must be allowed to
  // use this trigger.
  if (payer && !payer->CanTrigger(enterTrigger ? enterTrigger->GetInstanceID() : 0)) return;
  ShowTopGuardHireDialog();
}

void TopGuardPlatform::ShowTopGuardHireDialog() { OpenDialog(TopGuardHireFrom::StartHire); }

void TopGuardPlatform::OpenDialog(TopGuardHireFrom from) {
  LevelHud* hud = LevelHud::Open();
  if (!hud) return;
  ParamMap params;
  params.Set(DialogParams::Platform, this);
  params.Set(DialogParams::KeepTime, keepTime);
  // Passed as an int, so whoever reads the parameter has to read it as an int too.
  params.Set(DialogParams::From, static_cast<int>(from));
  hud->ShowDialog(UIViews::TopGuardHireDialog, std::move(params));
}

// Expects a guard who has already been shown. The state changes at once, but his work begins only
// when the walk ends, so the walk does not use up workSeconds.
void TopGuardPlatform::UseTopGuard(float workSeconds) {
  AIPlayerEntity* guard = aiPlayer.get();
  if (!guard) {
    engine::Log::Warning("TopGuardPlatform '{0}': the guard is not shown yet; he cannot be used.", gameObject().name());
    return;
  }
  // Set before the walk, so stepping on the trigger meanwhile does not open a second offer.
  isInUse = true;
  SetAdSign(false);
  engine::Transform& body = guard->transform();
  // The guard can vanish during the walk, so the callback checks a Ref instead of keeping the
  // pointer.
  engine::Ref<AIPlayerEntity> hired(guard);
  world().tweens().Rotate(body, entryPoint ? entryPoint->rotation() : transform().rotation(), kTurnSeconds);
  world().tweens().Move(body, EntryPosition(), kWalkSeconds).OnComplete([hired, workSeconds] {
    AIPlayerEntity* ai = hired.get();
    if (!ai) return;
    // Switched on only at the entry point, after the tween has stopped moving the body;
    // HideTopGuard switches it off again once he is parked.
    if (auto* controller = ai->actCtrl()) controller->SetEnabled(true);
    // Set before StartAdsTempAI, so that the working time is in place when the work starts.
    ai->tempAITime = workSeconds;
    ai->StartAdsTempAI();
  });
  // Awarded when the hire starts, without waiting for the guard to arrive.
  ExperienceAward::FromWorld(transform().position(), kHireExpDots, GF::UserData->GetHirePeopleExp());
}

// The reverse of UseTopGuard. isInUse stays true during the walk home, so the guard cannot be
// offered before he is parked.
void TopGuardPlatform::HideTopGuard() {
  AIPlayerEntity* guard = aiPlayer.get();
  if (!guard) return;
  engine::Transform& body = guard->transform();
  engine::Ref<AIPlayerEntity> parked(guard);
  engine::Ref<TopGuardPlatform> self(this);
  const engine::Transform& home = spawnPoint ? *spawnPoint : transform();
  world().tweens().Rotate(body, home.rotation(), kTurnSeconds);
  world().tweens().Move(body, home.position(), kWalkSeconds).OnComplete([parked, self] {
    // The guard and the platform are checked separately, since either may be gone by the time the
    // walk ends.
    if (AIPlayerEntity* ai = parked.get()) {
      if (auto* controller = ai->actCtrl()) controller->SetEnabled(false);
    }
    TopGuardPlatform* platform = self.get();
    if (!platform) return;
    platform->isInUse = false;
    platform->SetAdSign(true);
    GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
    // Counts as unavailable when there is no level or no blocks manager.
    bool available = blocks && blocks->CheckAiPlayerAvailable();
    // Opened without the player stepping on the trigger; the From value tells the dialog that the
    // guard has just come back and whether the blocks manager reported an AI player available.
    platform->OpenDialog(available ? TopGuardHireFrom::BackAIEnable : TopGuardHireFrom::BackAIDisable);
  });
}

}  // namespace game
