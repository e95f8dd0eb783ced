#pragma once
// UpgradableUnlockable: an unlockable item that, once bought, is a facility — it holds followers
// in a queue of cells on its floor zone (FollowerCells), shows how full it is, and is upgraded
// line by line (capacity, speed, revenue ...), each line a ladder of priced levels. Capacity
// upgrades open more cells and grow the floor zone with them. It walks followers into any of
// its cell zones and takes them out again, the same way for every facility. Upgrade levels join
// the item's record; the followers in its cells are not saved.
//
// Which followers come and go, and what the facility's other zones are for, is the subclasses'
// (rooms, dorms, bus stops, and the statues, sleep zones and shops to come).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "framework/event_pool.h"
#include "game/data/param_map.h"
#include "game/world/follower_cells.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgrade_data.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace framework {
class EntityLogic;
}

namespace game {

class FollowerEntity;
class PlayerEntity;
class UpgradableUnlockable;
class PlayerEventArgs;
struct UpgradeShopTable;

// What the capacity offer's dialog is opened with.
struct CapacityOfferParams {
  static constexpr ParamKey<std::string> RoomFrom{"RoomFrom"};
  static constexpr ParamKey<int> CurCapcity{"CurCapcity"};
  static constexpr ParamKey<int> NextCapcity{"NextCapcity"};
  static constexpr ParamKey<UpgradableUnlockable*> Facility{"UpgradableUnlockable"};
};

class UpgradableUnlockable : public UnlockableItem {
 public:
  static constexpr std::string_view kTypeName = "UpgradableUnlockable";
  // Followers walk into and out of the cells at this speed.
  static constexpr float kCellWalkSpeed = 10;

  // --- configuration ---
  std::vector<engine::Ref<UnlockableItem>> upgradeOnPreconditionItems;
  std::map<int, std::vector<UpgradeData>> upgradeShopTable;
  engine::Ref<TriggerHelper> upgradeSelectionTrigger;
  float upgradePriceRatio = 1;
  engine::Ref<TriggerHelper> selectionZoneTrigger;
  engine::Vector2 triggerZoneExtendSize{1, 1};
  engine::Vector2 cellSize{2, 2};
  engine::Vector2Int cellRowCol{7, 3};
  int richTextIconOffsetSize = 2;
  std::string followerRichTextFormat = "<size={0}><sprite name={1}></size> {2}/{3}";
  engine::Color defaultRichTextColor = engine::Color::Black();
  engine::Color fullRichTextColor{1, 0, 0, 1};
  engine::Ref<engine::ParticleSystem> upgradeFx;
  int CapacityItemId = 2;
  // The entity id of the facility's upgrade guard; -1 without one.
  int upgradeCharacterId = -1;

  // --- state ---
  std::vector<const UpgradeShopTable*> UpgradeShopRows;
  std::map<int, int> curUpgradeLevels;
  engine::Vector2 ZoneSize{0};
  engine::Vector3 ZonePosOffset{0};
  // The queue in front of the facility; its capacity is the facility's.
  FollowerCells followerCells;
  engine::Ref<engine::ParticleSystem> fullSelectionZoneFx;
  engine::Vector3 initSelectionZonePos{0};
  bool isShowFullAdsDialog = false;

  int TriggerInstanceId() const override;
  int UpgradeTriggerInstanceId() const;
  int MaxCapacity() const { return cellRowCol.x * cellRowCol.y; }
  int Capacity() const { return followerCells.Capacity(); }
  void SetCapacity(int capacity);
  int FollowerCount() const { return followerCells.Count(); }
  bool FollowerCellsIsFull() const { return followerCells.IsFull(); }
  bool UpgradeSystemEnable() const { return mUpgradeSystemEnable_; }
  engine::Vector3 EnterZonePosition() const;
  virtual ActType FillFollowerType() const { return ActType::None; }

  // --- levels ---
  int GetLevel(int itemId) const;
  int GetItemUpgradeLevel(int itemId) const { return GetLevel(itemId); }
  const std::vector<UpgradeData>* GetLevelRows(int itemId) const;
  const UpgradeData* GetLevelRow(int itemId, int level) const;
  const UpgradeData* GetCurLevelRow(int itemId) const { return GetLevelRow(itemId, GetLevel(itemId)); }
  const UpgradeData* GetNextLevelRow(int itemId) const { return GetLevelRow(itemId, GetLevel(itemId) + 1); }
  bool IsMaxLevel(int itemId) const;
  bool MaxLevelAll() const;
  int GetUpgradePrice(int price) const;
  int GetItemFristUpgradePrice(int itemId) const;
  void SetLevel(int itemId, int level);
  void ResetLevels(int level);
  void InitUpgradeLevel();
  void UpgradeLevel(int itemId, bool useAd);
  bool HasUpgradableItem() const;
  // The settings key that offers the next level of `itemId` for a rewarded ad.
  std::string UpgradeByAdKey(int itemId) const;
  // Right after a level bought with money: offers the next level of `itemId` for an ad when the
  // money falls short of it and no other row of this facility carries an offer. True when it
  // made the offer.
  bool OfferNextLevelForAd(int itemId);
  // The player asked for the next level of `itemId`: paid with money, or for a rewarded ad when
  // the money falls short and the row carries the ad offer.
  void RequestUpgrade(int itemId);

  // --- cells ---
  // Puts `follower` into cell `freeIdx` of `cells`, marked as on its way: it walks at
  // `walkSpeed` along `path` (straight when empty) to the cell and turns to `lookForward` laid
  // flat; a speed of 0 puts it there at once. On arrival the cell settles and `onArrived` runs,
  // unless the cell was emptied meanwhile: a cell handed on is the new follower's. The counter
  // follows the facility's own queue.
  template <class Cell>
  void AppendFollower(int freeIdx, FollowerCellsOf<Cell>& cells, FollowerEntity& follower,
                      const engine::Vector3& lookForward, std::vector<engine::Vector3> path = {},
                      std::function<void()> onArrived = nullptr, float walkSpeed = kCellWalkSpeed);
  // Takes the follower out of the highest settled cell of `cells` whose follower is still
  // shown, with that cell's index in `cellIdx`; null and -1 when there is none.
  FollowerEntity* PopFollower(int& cellIdx, FollowerCells& cells);
  // Shows a follower standing in cell `freeIdx` straight away, from its text "actId_colorId",
  // looking along `followerForward` laid flat; `onShowEntity` runs once it is shown.
  void CreateFollower(int freeIdx, FollowerCells& cells, const std::string& actIdColorId,
                      const engine::Vector3& followerForward,
                      std::function<void(framework::EntityLogic&)> onShowEntity = nullptr);

  // --- capacity offer ---
  // Whether a full facility may offer its next capacity level now: not at the top, the blocks
  // manager's cool-down over, not refused too often (when `checkRefuses`), and the offer's
  // dialog part of this build (without it nobody could close the offer, and the facility would
  // wait on it for good).
  bool CapacityOfferPossible(bool checkRefuses = true) const;
  // Opens the offer for the next capacity level; `roomFrom` names the kind of facility to the
  // dialog ("BusStop", "Dorm", anything else for a game room).
  void ShowCapacityOffer(std::string_view roomFrom);
  bool Check_UpgradeCapacityDialog_RefuseTimes() const;
  void CaculateCloseTime_CapacityAdsDialog();
  virtual void UpgradeCapacityByAdsDialog();

  void RefreshFollowerCountText();
  void WriteFollowerCountText(std::string& out) const;
  engine::Color FollowerCountColor() const;
  void RefreshUpgradeSystemState();
  void RefreshUpgradableState();

  nlohmann::json RecordJsonData() const override;
  void OnUnlockTarget() override;
  void OnLockTarget() override;
  void OnAwake() override;
  void OnStart() override;
  // The cells' followers went with the last showing; a locked facility starts at level 0.
  void ReloadFromRecord() override;
  void OnEnable() override { RefreshFollowerCountText(); }
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  virtual void InitCells();
  virtual void OnPlayerStaySelectionZone(ZonePayer&) {}
  virtual void OnPlayerExitSelectionZone(ZonePayer&) {}
  virtual void OnCellsCapacityChanged();
  // Tweens a floor zone's drawn size to `ZoneSize`.
  void GrowZoneSprite(engine::SpriteRenderer& sprite);
  virtual void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow);
  // The character a zone payer stands for: the payer is a component on the character's object.
  static PlayerEntity* PlayerOf(ZonePayer& payer);
  // Cells in a grid of `grid` columns × rows spaced by `spacing`, centred on `anchor`.
  std::vector<FollowerCellInfo> BuildCells(const engine::Transform& anchor, engine::Vector2Int grid,
                                           engine::Vector2 spacing) const;

 private:
  static std::string RefuseTimesKey();
  // The floating "Out of Money" over the player's head.
  void ShowOutOfMoney() const;
  // Shows the rewarded ad and, once it is earned, gives the level and clears the offer.
  void UpgradeForAd(int itemId);
  void OnPlayerEvent(const void* sender, const PlayerEventArgs& e);
  // The player on the upgrade pad, allowed to use it: the panel is offered, once a visit.
  void OfferUpgradePanel(engine::Collider& other);

  static constexpr float kAdRewardDelay = 0.5f;

  bool mUpgradeSystemEnable_ = false;
  bool upgradePanelOffered_ = false;
  framework::EventSubscription playerEvents_{}, userDataEvents_{};
};

}  // namespace game
