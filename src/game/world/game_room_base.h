#pragma once
// GameRoomBase: the facility where followers play and money is made. Followers taken from a
// collector wait in the queue cells in front of the room, then walk one by one through the door
// to the arena cells, where the room's game mode plays with them. Every elimination the game
// mode reports makes each seated VIP throw money bundles onto the money table
// (MoneyTableFacility), where the player collects them. Upgrades set
// the queue capacity, the VIP seats and, through the game mode, the players in the arena. The
// bundles on the table join the room's part of the level record.
//
// Followers step into the queue at once; the door swings open for each one sent into the arena
// and closes once the last has arrived (FacilityDoors).
//
// It does not play any game: when a participant is eliminated and when arena cells are freed is
// the game mode's business (GameModeA ...). Followers in the queue or the arena, the VIPs and an
// open capacity offer are not saved; VIPs are re-seated from the upgrade levels at load.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/world/follower_cells.h"
#include "game/world/money_table_facility.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace framework {
class EntityLogic;
}

namespace game {

class FollowerEntity;
class PlayerEntity;

class GameRoomBase : public MoneyTableFacility {
 public:
  static constexpr std::string_view kTypeName = "GameRoomBase";

  // --- configuration ---
  engine::Ref<engine::Transform> enterDoor;
  float openedAngle = 120;
  // Seconds for a full turn of the door; shorter turns take their share.
  float openDoorDuration = 0.5f;
  std::vector<ActType> fillFollowerTypes;
  float fillFollowerInterval = 0.1f;
  float followerEnterInterval = 0.1f;
  engine::Ref<engine::Transform> areanQueueNode;
  engine::Vector2Int arenaCellRowCol{8, 3};
  float arenaCellSize = 2;
  float randomCellOffset = 0.4f;
  bool fixCellYToZero = true;
  float showMoneyDelay = 1;
  engine::Ref<engine::Transform> vipRoot;
  engine::Ref<engine::Transform> vipSeatsRoot;
  std::string vipSpawnFxName = "SmokeExplosionWhite";
  engine::Ref<engine::TextMesh> addMoneyText;
  std::string popMoneyTextFormat = "+{0}";
  engine::Vector3 popMoneyTextEndOffset{0, 5, 0};
  float popMoneyAnimDuration = 1;
  float popMoneyFontSize = 12;
  engine::Vector3 popMoneyFxOffset{0, 2, 0};
  ActType vipSeatsActType = ActType::Vip;
  ActAnimType vipDefaultAnim = ActAnimType::Sitting;
  // Read by the game modes when a participant dies.
  float showSplashFxDelay = 0;
  float showBloodFxDelay = 1;
  float hideDeadPlayerDelay = 3;
  engine::Ref<engine::GameObject> buffSign;
  bool isVipFocusEnable = false;
  std::vector<engine::Vector3> vipFocusPosition{{0.06f, 8.62f, -6.96f}, {0.06f, 8.62f, -1.24f}, {0.06f, 8.62f, 3.83f}};
  engine::Vector3 vipFocusAngle{32.401f, 83.125f, 0};
  float vipFocusTime = 1;
  std::string moneyStackFormat = "<size=120%><sprite name=CashStack_{0}></size>${1}";

  // --- state ---
  float lastFillFollowerTime = 0;
  float lastFollowerEnterTime = 0;
  // The arena; its capacity is the players the game mode plays with at once.
  FollowerCells arenaZoneFollowerCells;
  // Index into arenaZoneFollowerCells of the cell last given a follower; -1 before the first.
  int lastFollowerInfo = -1;
  std::vector<int> vipEntityIdList;
  // Eliminations since the room was built, for the run report; not saved.
  int eliminations = 0;

  // --- derived values ---
  int RevenueMultiNum() const { return mRevenueMultiNum_; }
  float BonusMutli() const { return bonusMutli_; }
  int VipCount() const { return mVipCount_; }
  // Seats `count` VIPs (capped at the seats there are); re-seats them at once when unlocked.
  void SetVipCount(int count);
  // The value of one bundle now: the bonus applies when a bundle lands on the player.
  int BundleValue() const override;
  int KillOneBonus() const { return addMoneyCount * mVipCount_; }

  // --- the game mode's part ---
  virtual GameRoomType GameType() const = 0;
  // The game's letter as reports name it: the room type's, except for a mode that plays under
  // another room type (the tug of war counts as E for buffs).
  virtual std::string_view ModeLetter() const;
  // The game mode's per-frame logic; runs after followers were let into the arena.
  virtual void ControllerUpdate() {}
  // Called by the game mode on every elimination: the VIPs pay after showMoneyDelay.
  virtual void OnKillPlayer();
  // Walks `follower` through the door into arena cell `freeIdx`.
  virtual void AppendFollowerToArena(int freeIdx, FollowerEntity& follower);
  // The game starts with the follower here; the room itself does nothing.
  virtual void OnFollowerArrivedArena(int /*idx*/, FollowerEntity& /*follower*/) {}

  // --- follower cells ---
  // The follower of the lowest settled cell of `cells` that is still shown, with that index in
  // `cellIdx`; null and -1 when there is none. It stays in its cell.
  FollowerEntity* GetAvailableFollower(const FollowerCells& cells, int& cellIdx) const;

  // --- money ---
  // `mRevenueMultiNum` = max(1, n): bundles per VIP per payout; the buff sign shows above 1.
  void SetRevenueMulti(int n);
  // `BonusMutli` = max(1, v): the value multiplier of every bundle.
  void SetBonusMulti(float v);
  // Every seated VIP throws its bundles now.
  void AddMoney();

  // --- door and VIPs ---
  void OpenDoors();
  void CloseDoor();
  // Closes the door 3 seconds from now unless the last follower sent in is still walking in.
  void CheckAndCloseDoor();
  void RefreshVips(int count);

  // --- labels ---
  std::string AddMoneyLabelText() const;
  std::string MoneyStackLabelText() const override;
  void RefreshAddMoneyText();

  ActType FillFollowerType() const override;
  void SaveUpgradeGuardId(int actId) override { upgradeCharacterId = actId; }
  void OnUnlockTarget() override;
  void OnAwake() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The speed followers walk into the arena at.
  static constexpr float kArenaWalkSpeed = 10;

  // Sends `follower` into arena cell `freeIdx`: from where it stands past the door (1.2 to its
  // left), along `via`, to the cell, turning along the arena's forward. The door opens now; on
  // arrival the cell settles, the door may close and `onArrived` runs.
  void WalkIntoArena(int freeIdx, FollowerEntity& follower, std::vector<engine::Vector3> via,
                     std::function<void()> onArrived);
  // The entry of the games played up high: like WalkIntoArena, but at the end of `via` the
  // follower climbs straight to `climbTop` at `climbSpeed` in the climbing pose before it walks
  // to its cell. `afterClimb` may be empty (no further points).
  void ClimbIntoArena(int freeIdx, FollowerEntity& follower, std::vector<engine::Vector3> via,
                      const engine::Vector3& climbTop, float climbSpeed, std::function<void()> onArrived);
  // The arena anchor's forward laid flat (the room's without an anchor): where players face.
  engine::Vector3 ArenaForward() const;
  // Empties the arena cell that still holds entity `entityId`; other cells are left alone.
  void FreeArenaCell(int cellIdx, int entityId);

  void InitCells() override;
  std::string_view MoneyStackKey() const override { return "MoneyStack"; }
  // Stepping onto the table is one of the moments an interstitial may come.
  void OnMoneyTableEnter() override;
  void OnPlayerStaySelectionZone(ZonePayer& payer) override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  bool OfferCapacityUpgrade(PlayerEntity& player);
  void FillFromCollector(PlayerEntity& player);
  void LetFollowerIn();
  void KeepVipsOnSeats();

  // Where the VIP seats stood when the VIPs were last placed: a room growing in on unlock
  // carries its balcony up, and the VIPs shown at its start must rise with it.
  engine::Matrix4x4 vipSeatsPlacedAt_{0};
  int mRevenueMultiNum_ = 1;
  float bonusMutli_ = 1;
  int mVipCount_ = 0;
  std::vector<engine::Ref<engine::Transform>> vipSeats_;
};

}  // namespace game
