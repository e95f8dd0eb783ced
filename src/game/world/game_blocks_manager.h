#pragma once
// GameBlocksManager: the level's switchboard, one on the level's own object. It knows every
// block, prices and counts the employees-shop purchases, counts the player's bus-stop-to-dorm
// trips that open the items gated by trips and send the ads guard after the player, times the
// capacity ad offers, sets the income bonus of every game room, runs the buffs the player took
// (car loads and room revenue, counted down and shown on the HUD), finds work for AI workers on
// the level's path grid, and assembles the blocks' part of the level record. The HUD times the
// income bonus; the blocks put the buff pickups on the map.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/characters/ai_task_choice.h"
#include "game/data/enums.h"
#include "game/world/buff_data.h"
#include "game/world/manager_base.h"
#include "game/world/worker_deliveries.h"

namespace engine {
class GridPathFinder;
}

namespace game {

class BusStopManager;
class GameBlock;
class SubwayEntrance;
class UnlockableItem;

class GameBlocksManager : public ManagerBase, public AITaskSource {
 public:
  static constexpr std::string_view kTypeName = "GameBlocksManager";

  engine::Vector3 aiGridCenter{0};
  engine::Vector3 aiGridSize{300, 10, 300};
  int aiPlayerFollowerCapacity = 5;
  float aiPlayerMoveSpeed = 10;
  float aiPlayerRotateSpeed = 500;
  std::map<int, std::vector<int>> shopItems;
  float roomUpgradeAdsInterval = 120;
  int closeUpgradeAdsTimes = 5;
  int adsGuard_XUnlockTimes = 20;
  float adsGuard_IntervalTime = 150;
  int adsGuard_CloseTimes = 3;
  engine::Ref<engine::Transform> adsGuard_BornPoint;
  std::vector<engine::Ref<UnlockableItem>> xUnlockItems;
  int rateShowTimes = 3;
  float rateColddownTime = 600;

  std::vector<std::pair<int, std::vector<int>>> ShopItemsList;
  std::map<std::string, int> curBuyItemCountDic;
  std::vector<GameBlock*> gameBlocks;
  float capacityFullAdsTime = 0;
  bool isCheckedBusStopPoint = false;
  bool isAdsGuardRunning = false;

  // --- employees shop ---
  int GetItemPrice(int id) const;
  // Offers of the AI worker row left to buy; for other rows, the characters of the row's kind
  // the player still needs.
  int GetShopItemAmount(int id) const;
  // What the open zones of locked items still ask in characters of `actType`, less those the
  // player already leads: the facilities of unlocked blocks, and locked blocks whose own zone
  // shows. Facilities of locked blocks do not count: their zones are not to be seen.
  int GetPlayerNeedItemCount(ActType actType) const;
  int BuyShopItem(int id);

  // --- trips ---
  void CheckPointFromBusStop() { isCheckedBusStopPoint = true; }
  void CheckPointFromDorm();
  void ChecXUnlockItems(int times);
  int GetCurrentXUnlockTimes() const { return StoredXUnlockTimes(); }
  // The trip count of the current level as stored, for when no level is shown.
  static int StoredXUnlockTimes();

  // --- the ads guard ---
  // The asset and character row he is shown with, and the offer he makes.
  static constexpr std::string_view kAdsGuardAsset = "Character/SquidGuard_Ads";
  static constexpr int kAdsGuardCharacterRow = 5;
  static constexpr int kGuardShopItem = 2;
  // The employees-shop row of the AI worker offer; saved workers are of its kind.
  static constexpr int kAIPlayerShopRow = 3;
  // How often the player refused the ads guard on the level of GAME_LEVEL.
  static std::string CloseAdsGuardKey();
  // Sends the ads guard after the player now, unless he was refused too often, the level has
  // no guard to give (then he tries again later) or he is already out.
  void ShowAdsGuardEntity();
  // The ads guard comes again after adsGuard_IntervalTime, unless refused too often.
  void DelayShowAdsGuardEntity();
  // The entity id of the ads guard while he is out; 0 when he is not.
  int AdsGuardEntityId() const { return adsGuardEntityId_; }

  // --- income bonus ---
  // Every game room's bundles are worth `v` times their value (never less than once).
  void AddGlobalBonus(float v);
  void RemoveGlobalBonus();

  // --- buffs ---
  // The timed effects running now, in the order they were taken; not saved.
  std::vector<BuffData> buffList;
  // A buff already running starts its full time again; a new one joins the list and takes effect.
  void AddGlobalBuff(const BuffTable& row);
  // Takes the first buff of `id` off; another buff of the same effect still running applies again.
  void RemoveGlobalBuff(int id);
  const BuffData* GetBuff(int id) const;
  // Counts every active buff down by `deltaTime`, last to first, and ends those run out.
  void TickBuffs(float deltaTime);
  // The pickups taken while the level has been shown, by the pickup's asset.
  const std::map<std::string, int>& BuffsTaken() const { return buffsTaken_; }
  void NoteBuffTaken(const BuffTable& row);

  // --- AI workers ---
  std::vector<BusStopManager*> busStopManagers;
  WorkerDeliveries workerDeliveries;
  std::optional<AITask> GetBusStopTask(const engine::Vector3& from) const override;
  std::optional<AITask> GetDormEnterTask(const engine::Vector3& from) const override;
  std::optional<AITask> GetDormExitTask(const engine::Vector3& from) const override;
  std::optional<AITask> GetGameRoomTask(const engine::Vector3& from) const override;
  std::optional<AITask> GetAISleepTask(const engine::Vector3& from) const override;
  // A worker has work: a bus stop, a game room and a dorm are open.
  bool CheckAiPlayerAvailable() const;
  bool HasUnlockedBusStop() const;
  // The offers an employees shop's panel lists, by id: every priced offer, the worker only
  // once he would have work.
  std::vector<int> HirePanelOffers() const;
  // The level's path grid, fitted to `aiGridCenter` and `aiGridSize`; null before it is made.
  engine::GridPathFinder* PathFinder() const { return pathFinder_; }
  // Scans the grid again: what was built since blocks the way.
  void ScanAIMap();

  // --- what lies beyond the level's facilities (game_blocks_manager_outside.cpp) ---
  // The level's subway entrance, inactive ones included; null on a level without one.
  SubwayEntrance* GetSubwayEntrance();
  void ShowSubwayEntrance(bool show);
  // Every item waiting for an experience level checks it again (after a level-up).
  void CheckLevelStarUnlockChanged();

  bool CouldShowRoomCapacityDialog() const;
  void RefreshCapacityFullAdsTime();

  nlohmann::json RecordJsonData() const override;

  void OnAwake() override;
  void OnStart() override;
  void ReloadFromRecord() override;
  void OnUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  // Sets the multiplier `buff` changes to `multi` on every stop manager or room it concerns.
  void SetBuffEffect(const BuffData& buff, int multi);
  // A level shown again starts with no buff running.
  void ClearBuffs();
  void RefreshHudBuffs() const;
  static std::string XUnlockKey();
  void SetEveryRoomBonus(float v);
  bool AdsGuardRefusedTooOften() const;
  engine::Vector3 AdsGuardBornPosition() const;
  int Purchases(int id) const;
  void ReadPurchases();
  void FitPathGrid();
  // The facilities of unlocked blocks of kind T, in block order, then facility order.
  template <class T, class Fn>
  void ForUnlockedFacilities(Fn&& fn) const;

  engine::GridPathFinder* pathFinder_ = nullptr;
  engine::Ref<SubwayEntrance> subwayEntrance_;
  bool subwayEntranceSought_ = false;
  int adsGuardEntityId_ = 0;
  std::map<std::string, int> buffsTaken_;
};

}  // namespace game
