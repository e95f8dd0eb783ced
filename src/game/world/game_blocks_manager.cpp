/*
 * Keeps the level-wide counts, shop purchases and trips, and acts on them. Waking links the blocks
 * to the manager and copies the offers; starting or reloading then reads the purchases from the
 * record and applies the stored trip count, which can set off the ads guard. From there the
 * guard's visits run through the scheduler, each put-off visit booking the next. Purchases are
 * saved in the level record, while trips and refusals are kept in the settings under keys for each
 * level.
 */
#include "game/world/game_blocks_manager.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/grid_path_finder.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity_manager.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/characters/ads_guard_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/employees_shop_table.h"
#include "game/data/level_table.h"
#include "game/data/show_params.h"
#include "game/progress/user_data_component.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/entity_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"

namespace game {

void GameBlocksManager::Reflect(engine::FieldVisitor& v) {
  ManagerBase::Reflect(v);
  v.Field("aiGridCenter", aiGridCenter);
  v.Field("aiGridSize", aiGridSize);
  v.Field("aiPlayerFollowerCapacity", aiPlayerFollowerCapacity);
  v.Field("aiPlayerMoveSpeed", aiPlayerMoveSpeed);
  v.Field("aiPlayerRotateSpeed", aiPlayerRotateSpeed);
  v.Field("shopItems", shopItems);
  v.Field("roomUpgradeAdsInterval", roomUpgradeAdsInterval);
  v.Field("closeUpgradeAdsTimes", closeUpgradeAdsTimes);
  v.Field("adsGuard_XUnlockTimes", adsGuard_XUnlockTimes);
  v.Field("adsGuard_IntervalTime", adsGuard_IntervalTime);
  v.Field("adsGuard_CloseTimes", adsGuard_CloseTimes);
  v.Field("adsGuard_BornPoint", adsGuard_BornPoint);
  v.Field("xUnlockItems", xUnlockItems);
  v.Field("rateShowTimes", rateShowTimes);
  v.Field("rateColddownTime", rateColddownTime);
}

void GameBlocksManager::OnAwake() {
  ManagerBase::OnAwake();
  gameBlocks = gameObject().GetComponentsInChildren<GameBlock>(true);
  for (GameBlock* block : gameBlocks) block->Manager = this;
  // std::map keeps its keys sorted, so the list is already in id order.
  ShopItemsList.assign(shopItems.begin(), shopItems.end());
  busStopManagers = gameObject().GetComponentsInChildren<BusStopManager>(true);
  FitPathGrid();
}

void GameBlocksManager::OnStart() {
  ManagerBase::OnStart();
  ReadPurchases();
  ClearBuffs();
}

void GameBlocksManager::ReloadFromRecord() {
  ManagerBase::ReloadFromRecord();
  ReadPurchases();
  ClearBuffs();
}

// Gives every priced offer a counter, 0 when the record has none. BuyShopItem and the worker
// branch of GetShopItemAmount treat an offer without a counter as not for sale.
void GameBlocksManager::ReadPurchases() {
  curBuyItemCountDic.clear();
  // A level shown again starts its ads guard's visits afresh.
  world().scheduler().CancelAll(*this);
  // Must be cleared before ChecXUnlockItems below, which starts no visits while this is set.
  isAdsGuardRunning = false;
  adsGuardEntityId_ = 0;
  JsonRead record = RecordReader();
  // Purchases stop at the end of an offer's price list (BuyShopItem).
  for (auto& [id, prices] : ShopItemsList) {
    std::string key = std::to_string(id);
    curBuyItemCountDic[key] = record.Count(key, static_cast<int>(prices.size())).value_or(0);
  }
  ChecXUnlockItems(GetCurrentXUnlockTimes());
}

int GameBlocksManager::Purchases(int id) const {
  auto it = curBuyItemCountDic.find(std::to_string(id));
  return it == curBuyItemCountDic.end() ? 0 : it->second;
}

// The price depends on how many were bought. With prices 100, 200, 300, two purchases give index 2
// and so 300; a third purchase is held at the last index and still shows 300. An offer without
// prices gives 0.
int GameBlocksManager::GetItemPrice(int id) const {
  auto it = shopItems.find(id);
  if (it == shopItems.end() || it->second.empty()) return 0;
  std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(Purchases(id)), it->second.size() - 1);
  return it->second[index];
}

// The worker row counts down its price list: five prices and two purchases leave 3. Other rows
// ignore purchases and ask what the level needs now, which can be negative.
int GameBlocksManager::GetShopItemAmount(int id) const {
  if (id != kAIPlayerShopRow) {
    auto* table = GF::DataTable->GetDataTable<EmployeesShopTable>();
    const EmployeesShopTable* row = table ? table->GetDataRow(id) : nullptr;
    if (!row) {
      engine::Log::Warning("EmployeesShopTable has no row {0}.", id);
      return 0;
    }
    return GetPlayerNeedItemCount(static_cast<ActType>(row->ActType));
  }
  auto it = shopItems.find(id);
  if (it == shopItems.end() || !curBuyItemCountDic.contains(std::to_string(id))) return 0;
  return static_cast<int>(it->second.size()) - Purchases(id);
}

// Followers are subtracted once from the total, not per item, and the result is not held at 0: a
// need of 4 with 6 followers gives -2. Callers should test for `<= 0`, as ShowAdsGuardEntity does.
int GameBlocksManager::GetPlayerNeedItemCount(ActType actType) const {
  int need = 0;
  for (GameBlock* block : gameBlocks) {
    // A block is bought like any item once its zone shows; what it asks counts as well.
    if (!block->IsUnlocked()) {
      if (block->UnlockUIVisible() && block->unlockItemType == actType) need += block->UnlockRemainNum();
      continue;
    }
    for (GameLogicBase* logic : block->facilities) {
      auto* item = dynamic_cast<UnlockableItem*>(logic);
      if (item && !item->IsUnlocked() && item->UnlockUIVisible() && item->unlockItemType == actType) {
        need += item->UnlockRemainNum();
      }
    }
  }
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  return need - (player ? player->GetFollowerCount(actType) : 0);
}

// Only counts and reports the purchase; no price is charged here. The counter stops at the length
// of the price list, the bound ReadPurchases also passes when loading. The result is the amount
// left after this purchase, or 0 for an offer without a counter.
int GameBlocksManager::BuyShopItem(int id) {
  auto counter = curBuyItemCountDic.find(std::to_string(id));
  if (counter == curBuyItemCountDic.end()) return 0;
  auto prices = shopItems.find(id);
  int limit = prices == shopItems.end() ? 0 : static_cast<int>(prices->second.size());
  counter->second = std::min(counter->second + 1, limit);
  const EmployeesShopTable* row = nullptr;
  if (auto* table = GF::DataTable->GetDataTable<EmployeesShopTable>()) row = table->GetDataRow(id);
  const LevelTable* level = LevelEntity::Instance ? LevelEntity::Instance->LvData : nullptr;
  GF::AD->SendEvent("Hire", {{"Value", engine::Format("{0}-{1}-{2}", level ? level->LvPfbName : std::string(),
                                                      row ? row->Title : std::string(), counter->second)}});
  return GetShopItemAmount(id);
}

std::string GameBlocksManager::XUnlockKey() {
  return engine::Format("XUnlockTimes_Level_{0}", GF::UserData->GetCurrentLevelId());
}

int GameBlocksManager::StoredXUnlockTimes() { return GF::Setting->GetInt(XUnlockKey(), 0); }

// A trip counts only when the bus stop was reached since the last one. Clearing the flag first
// makes several dorm visits in a row count once.
void GameBlocksManager::CheckPointFromDorm() {
  if (!isCheckedBusStopPoint) return;
  isCheckedBusStopPoint = false;
  int times = StoredXUnlockTimes() + 1;
  GF::Setting->SetInt(XUnlockKey(), times);
  ChecXUnlockItems(times);
}

// Runs after each trip and each load. With adsGuard_XUnlockTimes at 20, a count of 19 only updates
// the items, 20 tries to show the guard now, and 25 on a load books him for later. The running
// flag keeps later trips from starting a second chain of visits.
void GameBlocksManager::ChecXUnlockItems(int times) {
  for (auto& item : xUnlockItems) {
    if (item) item->CheckXUnlock(times);
  }
  if (times < adsGuard_XUnlockTimes || isAdsGuardRunning) return;
  isAdsGuardRunning = true;
  // The trip that reaches the count brings him at once; a level already past it, later.
  if (times == adsGuard_XUnlockTimes) {
    ShowAdsGuardEntity();
  } else {
    DelayShowAdsGuardEntity();
  }
}

// --- the ads guard ---

std::string GameBlocksManager::CloseAdsGuardKey() {
  return engine::Format("CLOSE_ADS_GUARD_LEVEL_{0}", GF::UserData->GAME_LEVEL());
}

// Checked both when a visit is booked and when it falls due, so refusals made in between still
// count.
bool GameBlocksManager::AdsGuardRefusedTooOften() const {
  return GF::Setting->GetInt(CloseAdsGuardKey(), 0) >= adsGuard_CloseTimes;
}

// Each early return decides whether he comes back: too many refusals, a guard already out or a
// missing row book nothing, while a level not being played or needing no guard books another
// visit.
void GameBlocksManager::ShowAdsGuardEntity() {
  if (AdsGuardRefusedTooOften()) return;
  // The stored id can outlive the entity, so a nonzero id alone does not prove he is still out.
  if (adsGuardEntityId_ != 0 && GF::Entity->HasEntity(adsGuardEntityId_)) return;
  // He offers a guard; while the level has none to give, or is not being played, he waits.
  const bool played = LevelEntity::Instance && LevelEntity::Instance->IsStart;
  if (!played || GetShopItemAmount(kGuardShopItem) <= 0) {
    DelayShowAdsGuardEntity();
    return;
  }
  auto* characters = GF::DataTable->GetDataTable<CharacterTable>();
  const CharacterTable* row = characters ? characters->GetDataRow(kAdsGuardCharacterRow) : nullptr;
  if (!row) {
    engine::Log::Error("CharacterTable has no row {0} for the ads guard; he does not come.", kAdsGuardCharacterRow);
    return;
  }
  adsGuardEntityId_ = EntityExtension::ShowEntity(kAdsGuardAsset, AdsGuardEntity::kTypeName, Const::EntityGroup::Player,
                                                  {ShowParams::Position(AdsGuardBornPosition()),
                                                   ShowParams::Rotation(engine::Vector3(0)), ShowParams::ActData(row)});
}

// Without a set point he appears two units to the player's right and two behind: for a player at
// (10, 0, 10) with right along +x and forward along +z, that is (12, 0, 8). The grid, when there
// is one, moves this to the nearest walkable spot. Without a player the manager's own position
// serves.
engine::Vector3 GameBlocksManager::AdsGuardBornPosition() const {
  if (adsGuard_BornPoint) return adsGuard_BornPoint->position();
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  if (!player) return transform().position();
  const engine::Transform& at = player->transform();
  const engine::Vector3 beside = at.position() + at.right() * 2.0f - at.forward() * 2.0f;
  return pathFinder_ ? pathFinder_->graph().NearestWalkable(beside) : beside;
}

void GameBlocksManager::DelayShowAdsGuardEntity() {
  if (AdsGuardRefusedTooOften()) return;
  engine::Ref<GameBlocksManager> self(this);
  // The call is tied to this manager so that ReadPurchases can cancel it. The reference is tested
  // when it fires because the manager may be gone by then; an inactive manager lets the visit
  // lapse without booking another.
  world().scheduler().DelayedCall(
      adsGuard_IntervalTime,
      [self] {
        if (self && self->gameObject().activeInHierarchy()) self->ShowAdsGuardEntity();
      },
      this);
}

void GameBlocksManager::AddGlobalBonus(float v) { SetEveryRoomBonus(v); }

void GameBlocksManager::RemoveGlobalBonus() { SetEveryRoomBonus(1); }

// Locked rooms and rooms in locked blocks get the value too, so one bought during a bonus already
// has it. The value is passed as it is, not multiplied with an earlier one, so 1 ends any bonus.
void GameBlocksManager::SetEveryRoomBonus(float v) {
  for (GameBlock* block : gameBlocks) {
    for (GameLogicBase* logic : block->facilities) {
      if (auto* room = dynamic_cast<GameRoomBase*>(logic)) room->SetBonusMulti(v);
    }
  }
}

bool GameBlocksManager::CouldShowRoomCapacityDialog() const {
  // Zero means no time has been noted yet, so the first offer is allowed at once. With an interval
  // of 120 and a time noted at 300, the next may show only after 420.
  return capacityFullAdsTime == 0 || world().time().time - capacityFullAdsTime > roomUpgradeAdsInterval;
}

void GameBlocksManager::RefreshCapacityFullAdsTime() { capacityFullAdsTime = world().time().time; }

// Blocks, facilities and the purchase counters all lie side by side in one object keyed by id, so
// ids must be unique across the level or a later entry replaces an earlier one.
nlohmann::json GameBlocksManager::RecordJsonData() const {
  nlohmann::json out = nlohmann::json::object();
  for (GameBlock* block : gameBlocks) {
    nlohmann::json record = block->RecordJsonData();
    // Skips the block's facilities as well, so nothing under a block without a record is saved.
    if (record.is_null()) continue;
    out[std::to_string(block->Id())] = std::move(record);
    // Kept in a named variable because `items()` only refers to the object and the loop needs it
    // alive.
    nlohmann::json children = block->GetChildrenItemsJsonData();
    for (auto& [key, value] : children.items()) out[key] = value;
  }
  nlohmann::json counters = nlohmann::json::object();
  for (auto& [key, count] : curBuyItemCountDic) counters[key] = count;
  // ReadPurchases reads these counters back by the same offer ids. The entry is written even when
  // there are no offers.
  out[std::to_string(Id())] = std::move(counters);
  return out;
}

}  // namespace game
