#pragma once
// Dorm: the facility that turns homeless followers into dressed participants. The player drops
// homeless followers into the queue cells in front of it; one at a time they walk through the
// entrance door into a bed, change clothes under a round countdown, come back as characters of
// the output kind in the dorm's clothes colour and walk out through the exit door into the exit
// zone, where the player (or an AI worker) collects them.
//
// It never steers the player, and it saves nothing beyond the facility record: the people in
// its queue, beds and exit zone are not kept. The doors open for every follower walking in or
// out and close once the last of them has arrived (FacilityDoors).

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/world/dorm_room_cell_info.h"
#include "game/world/upgradable_unlockable.h"

namespace engine {
class Transform;
}

namespace game {

class CircleProgressBar;
struct CharacterTable;
class FollowerEntity;
class PlayerEntity;

class Dorm : public UpgradableUnlockable {
 public:
  static constexpr std::string_view kTypeName = "Dorm";
  // A follower passes a door 1.2 to its left, clear of the door leaf swinging open.
  static constexpr float kDoorSideStep = 1.2f;
  static constexpr float kExitDoorDelay = 0.5f;

  // --- configuration ---
  engine::Ref<TriggerHelper> exitZoneTrigger;
  engine::Ref<engine::Transform> enterDoor;
  engine::Ref<engine::Transform> exitDoor;
  float openedAngle = 120;
  float openDoorDuration = 0.5f;
  std::vector<ActType> fillFollowerType{ActType::HomelessCharacter, ActType::HomelessBeggar};
  ActType convertFollowerType = ActType::Participant;
  float fillFollowerInterval = 0.5f;
  float followerEnterInterval = 1;
  engine::Vector2Int roomCellRowCol{2, 4};
  engine::Vector2 roomCellSize{2, 2};
  float progressUIOffsetY = 1.5f;
  std::string progressTextFormat = "{0:N1}s";
  DormClothType clothColorType = DormClothType::Green;

  // --- state ---
  engine::Ref<engine::ParticleSystem> fullExitZoneFx;
  float lastFillFollowerTime = 0;
  float lastFollowerEnterTime = 0;
  // Every bed is in use, whatever the capacity.
  DormBeds roomFollowerCells;
  // The exit zone; its capacity follows the facility's.
  FollowerCells exitZoneFollowerCells;
  // The bed or exit cell last given a follower; null before the first and after a rebuild.
  const FollowerCellInfo* lastFollowerInfo = nullptr;
  float collectFollowerInterval = 0.5f;
  float lastCollectFollowerTime = 0;
  engine::Vector3 initExitZonePos{0};
  float convertDuration = 0;
  bool xCondition_PutPeople = false;

  ActType FillFollowerType() const override {
    return fillFollowerType.empty() ? ActType::None : fillFollowerType.front();
  }
  int ExitTriggerInstanceId() const;
  engine::Transform* ExitCellsNode() const;
  engine::Vector3 ExitZonePosition() const;
  int MaxExitCellCount() const { return static_cast<int>(exitZoneFollowerCells.size()); }
  int GetExitFollowerCount() const { return exitZoneFollowerCells.Count(); }
  bool ExitCellsIsFull() const { return exitZoneFollowerCells.IsFull(); }

  void AppendFollowerToRoom(int freeIdx, FollowerEntity& follower);
  void AppendFollowerToExitZone(int freeIdx, FollowerEntity& follower);
  // The follower of bed `idx` is done: a character of `actType` in the dorm's colour takes its
  // place.
  void ChangeCellFollower(int idx, DormBeds& cells, ActType actType);
  int SpawnProgressBarEntity(DormRoomCellInfo& cell);
  engine::Vector3 GetDormFollowerForward(int idx) const;
  void RefreshFullMark();
  void OpenDoors();
  void CloseDoor();
  // Closes the doors in a while unless the follower sent through last is still on its way.
  void CheckAndCloseDoor();
  void InitClothColor();

  void OnAwake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnUnlockTarget() override;
  void OnLockTarget() override;
  void UpgradeCapacityByAdsDialog() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void InitCells() override;
  void OnPlayerStaySelectionZone(ZonePayer& payer) override;
  void OnPlayerExitSelectionZone(ZonePayer& payer) override;
  void OnCellsCapacityChanged() override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  void EnterBeds();
  void UpdateBeds(float dt);
  void UpdateBed(int idx, float dt);
  void OnExitZoneStay(engine::Collider& other);
  // Whether a jammed dorm (`full`) may offer more capacity for an ad now.
  bool TryOfferCapacity(bool full, bool checkRefuses);
  engine::Vector3 BesideDoor(const engine::Transform* door, const engine::Vector3& fallback) const;
  CircleProgressBar* ProgressBar(int entityId) const;
  void HideProgressBar(DormRoomCellInfo& cell);
  void ShowBedCharacter(int idx, const CharacterTable& row, int colorId);
};

}  // namespace game
