/*
 * Each step is a small state machine polled once per StepUpdate: waiting for its condition,
 * guiding, finished. Init works out from guideType where the line ends and which trigger zone
 * counts. When the condition first holds, the player's current stock is stored as a baseline, and
 * the counting goals measure progress as the difference from it. Unlock and upgrade goals read the
 * facility's state instead. The two callbacks tell the owner about each change of state.
 */
#include "game/world/guide_step.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_shop.h"
#include "game/data/employees_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/util/enum_names.h"
#include "game/world/dorm.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/guide_player.h"
#include "game/world/level_hud.h"
#include "game/world/trigger_helper.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

namespace {

// The hire shop standing at or under `node`: a level object that sells employees.
const FollowerShop* HireShopUnder(const engine::Transform& node, int& triggerId) {
  // Takes the first shop found. triggerId is written only on success, so a caller's value survives
  // a failed search.
  for (GameLogicBase* logic : node.gameObject().GetComponentsInChildren<GameLogicBase>(true)) {
    if (const auto* shop = dynamic_cast<const FollowerShop*>(logic)) {
      triggerId = logic->TriggerInstanceId();
      return shop;
    }
  }
  return nullptr;
}

const EmployeesShopTable* EmployeesRow(int id) {
  const auto* table = GF::DataTable->GetDataTable<EmployeesShopTable>();
  return table ? table->GetDataRow(id) : nullptr;
}

bool FollowsPeople(GuideType type) {
  return type == GuideType::CollectHomeless || type == GuideType::PutHomelessIntoDorm ||
         type == GuideType::CollectParticipant || type == GuideType::PutParticipantIntoGameRoom;
}

}  // namespace

// Must run before StepUpdate, as it supplies the player whose stock is counted. An UpgradeItem
// step that already has a destination keeps it and skips the facility lookup.
void GuideStep::Init(GuidePlayer& player) {
  player_ = &player;
  // A game started again on the same showing of the level runs the step from its condition.
  mCondition_ = false;
  mIsFinished_ = false;
  initOwnItemCount = 0;
  targetZone_ = {};
  if (guideType == GuideType::BuyGuard) {
    InitBuyGuard();
  } else if (guideType != GuideType::UpgradeItem || !destination) {
    InitFromFacility();
  }
}

void GuideStep::InitFromFacility() {
  UnlockableItem* item = unlockableItem.get();
  if (!item) {
    LogMissing("unlockableItem");
    return;
  }
  // unlockableItem is held by its base type, so each cast tests for one kind of facility. A failed
  // cast gives null, and the cases below then leave destination as it was.
  auto* facility = dynamic_cast<UpgradableUnlockable*>(item);
  auto* dorm = dynamic_cast<Dorm*>(item);
  auto* room = dynamic_cast<GameRoomBase*>(item);
  auto atZone = [this](TriggerHelper* zone, int triggerId) {
    if (zone) destination = &zone->transform();
    TargetTriggerId = triggerId;
  };
  switch (guideType) {
    case GuideType::CollectHomeless:
    case GuideType::PutHomelessIntoDorm:
    case GuideType::PutParticipantIntoGameRoom:
      if (facility) atZone(facility->selectionZoneTrigger.get(), facility->TriggerInstanceId());
      break;
    case GuideType::CollectParticipant:
      if (dorm) {
        // Participants are picked up at the dorm's exit, which has its own trigger, not at its
        // selection zone.
        destination = dorm->ExitCellsNode();
        TargetTriggerId = dorm->ExitTriggerInstanceId();
      }
      break;
    case GuideType::UnlockTarget:
      destination = item->UnlockZone();
      TargetTriggerId = item->UnlockTriggerInstanceId();
      break;
    case GuideType::CollectMoney:
      if (room) {
        destination = room->MoneyTableNode();
        TargetTriggerId = room->MoneyStackTriggerInstanceId();
      }
      break;
    case GuideType::UpgradeItem:
      if (facility)
        destination = facility->upgradeSelectionTrigger ? &facility->upgradeSelectionTrigger->transform() : nullptr;
      break;
    case GuideType::BuyGuard:
      break;
  }
  // A missing destination is logged but does not stop the step: LineEnd returns null, so no line
  // can be drawn, while StepUpdate goes on checking.
  if (!destination) LogMissing(FollowsPeople(guideType) ? "selectionZoneTrigger" : "destination");
}

void GuideStep::InitBuyGuard() {
  const EmployeesShopTable* row = EmployeesRow(buyItemId);
  // OwnItemCount needs this kind to count the hired followers. Without a row CheckConditions stays
  // false, so the step goes on waiting.
  if (row) buyItemType = static_cast<ActType>(row->ActType);
  if (!destination) {
    LogMissing("destination");
    return;
  }
  // On success this call also stores the shop's trigger id in TargetTriggerId, which the loop
  // below compares with each zone's id.
  if (!HireShopUnder(*destination, TargetTriggerId)) {
    LogMissing("destination's hire shop");
    return;
  }
  // Finds the shop's own zone so that the line ends there; LineEnd falls back to destination when
  // none matches.
  for (TriggerHelper* zone : destination->gameObject().GetComponentsInChildren<TriggerHelper>(true)) {
    if (zone->GetInstanceID() == TargetTriggerId) targetZone_ = &zone->transform();
  }
}

engine::Transform* GuideStep::LineEnd() const {
  if (engine::Transform* zone = targetZone_.get()) return zone;
  return destination.get();
}

void GuideStep::LogMissing(std::string_view field) const {
  engine::Log::Error("Step:{0}, {1} is missing for {2}", gameObject().name(), std::string(field),
                     std::string(engine::EnumName(guideType)));
}

// One call makes at most one change of state, so the baseline is stored at least one call before
// the goal is compared with it.
void GuideStep::StepUpdate() {
  if (mIsFinished_) return;
  if (!mCondition_) {
    if (CheckConditions()) SetCondition(true);
  } else if (CheckFinished()) {
    SetIsFinished(true);
  }
}

// The callback runs on the change from false to true, so repeating true does not take a new
// baseline.
void GuideStep::SetCondition(bool reached) {
  bool first = reached && !mCondition_;
  mCondition_ = reached;
  if (first) OnConditionReached();
}

// The flag is set before the callback, so the step already counts as finished while its owner
// moves on.
void GuideStep::SetIsFinished(bool finished) {
  bool first = finished && !mIsFinished_;
  mIsFinished_ = finished;
  if (first && mOnGuideStepFinished) mOnGuideStepFinished(*this);
}

void GuideStep::OnConditionReached() {
  if (guideType == GuideType::UpgradeItem) engine::Log::Info("GuideType.UpgradeItem: OnConditionReached()");
  // Taken before the callback, so whatever the owner does in response is measured against the
  // stock as it was.
  initOwnItemCount = OwnItemCount();
  if (mOnConditionsReached) mOnConditionsReached(*this);
}

// Unlock and upgrade steps give 0 because CheckFinished does not compare stock for them. A step
// without a player also gives 0.
int GuideStep::OwnItemCount() const {
  if (!player_) return 0;
  switch (guideType) {
    case GuideType::CollectHomeless:
    case GuideType::PutHomelessIntoDorm:
      return player_->GetFollowerCount(ActType::HomelessCharacter);
    case GuideType::CollectParticipant:
    case GuideType::PutParticipantIntoGameRoom:
      return player_->GetFollowerCount(ActType::Participant);
    case GuideType::BuyGuard:
      return player_->GetFollowerCount(buyItemType);
    case GuideType::CollectMoney:
      return GF::UserData->MONEY();
    case GuideType::UnlockTarget:
    case GuideType::UpgradeItem:
      return 0;
  }
  return 0;
}

bool GuideStep::CheckConditions() const {
  UnlockableItem* item = unlockableItem.get();
  // Casting a null item gives null, so a step without its item fails the facility checks below
  // instead of crashing.
  auto* facility = dynamic_cast<UpgradableUnlockable*>(item);
  switch (guideType) {
    case GuideType::CollectHomeless:
      return facility && facility->FollowerCount() >= 1;
    case GuideType::PutHomelessIntoDorm:
      return player_ && player_->GetFollowerCount(ActType::HomelessCharacter) >= 1;
    case GuideType::CollectParticipant: {
      auto* dorm = dynamic_cast<Dorm*>(item);
      return dorm && dorm->GetExitFollowerCount() >= 1;
    }
    case GuideType::PutParticipantIntoGameRoom:
      return player_ && player_->GetFollowerCount(ActType::Participant) >= amount;
    case GuideType::BuyGuard: {
      int triggerId = 0;
      const FollowerShop* shop = destination ? HireShopUnder(*destination, triggerId) : nullptr;
      const EmployeesShopTable* row = EmployeesRow(buyItemId);
      if (!shop || !row) return false;
      // The price the hire will charge: the level's price list where the shop has one, so the
      // step never waits for money the purchase does not ask (no zone pays while it waits).
      const GameBlocksManager* blocks = shop->ShopBlocksManager();
      const int listed = blocks ? blocks->GetItemPrice(buyItemId) : row->Price;
      // The whole purchase must be affordable before the guide starts: at a final price of 50 and
      // an amount of 2 the step waits for 100.
      return GF::UserData->MONEY() >= shop->GetItemPrice(listed) * amount;
    }
    case GuideType::UnlockTarget:
      return UnlockTargetReady();
    case GuideType::CollectMoney: {
      auto* room = dynamic_cast<GameRoomBase*>(item);
      // Waits until the table holds the full amount, so the goal can be met from what already lies
      // there.
      return room && room->MoneyStackValue() >= amount;
    }
    case GuideType::UpgradeItem:
      return UpgradeAffordable();
  }
  return false;
}

bool GuideStep::UnlockTargetReady() const {
  UnlockableItem* item = unlockableItem.get();
  if (!item) return false;
  // A step resumed after its item was bought has nothing left to wait for.
  if (item->IsUnlocked()) return true;
  // Money unlocks ask for the money still owed; the others for the people they take.
  if (item->unlockItemType == ActType::None) return GF::UserData->MONEY() >= item->UnlockRemainNum();
  return player_ && player_->GetFollowerCount(item->unlockItemType) >= item->unlockNeedItemNum;
}

bool GuideStep::UpgradeAffordable() const {
  auto* facility = dynamic_cast<UpgradableUnlockable*>(unlockableItem.get());
  if (!facility) return false;
  // An item already upgraded passes without money, so a resumed step is not held up by a price it
  // no longer has to pay.
  return facility->GetLevel(buyItemId) > 0 || GF::UserData->MONEY() >= facility->GetItemFristUpgradePrice(buyItemId);
}

bool GuideStep::CheckFinished() const {
  int own = OwnItemCount();
  switch (guideType) {
    case GuideType::CollectHomeless:
    case GuideType::CollectParticipant:
    case GuideType::BuyGuard:
    case GuideType::CollectMoney:
      // Gains count from the baseline, not from zero: with 3 followers at the start and an amount
      // of 2, the step ends at 5. Money spent while guiding lowers the gain.
      return own - initOwnItemCount >= amount;
    case GuideType::PutHomelessIntoDorm:
    case GuideType::PutParticipantIntoGameRoom:
      // Handing over counts the other way: from 5 followers with an amount of 2, the step ends
      // once 3 are left.
      return initOwnItemCount - own >= amount;
    case GuideType::UnlockTarget:
      return unlockableItem && unlockableItem->IsUnlocked();
    case GuideType::UpgradeItem: {
      auto* facility = dynamic_cast<UpgradableUnlockable*>(unlockableItem.get());
      LevelHud* hud = LevelHud::Open();
      // Buying the upgrade is not enough: the step also waits for the upgrade panel to close, so
      // the next one does not begin behind it. No open HUD counts as closed.
      return facility && facility->GetLevel(buyItemId) > 0 && !(hud && hud->IsUpgradePanelShown());
    }
  }
  return false;
}

// buyItemType, targetZone_ and the baseline are left out because they are worked out at run time,
// by Init or when the condition is reached.
void GuideStep::Reflect(engine::FieldVisitor& v) {
  v.Field("guideType", guideType);
  v.Field("guideDescription", guideDescription);
  v.Field("destination", destination);
  v.Field("amount", amount);
  v.Field("unlockableItem", unlockableItem);
  v.Field("buyItemId", buyItemId);
}

}  // namespace game
