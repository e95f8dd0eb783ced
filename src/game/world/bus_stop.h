#pragma once
// BusStop: the facility where followers arrive in the level. Cars of the stop's colour stop
// here while it has room and let their passengers out one by one; each passenger walks into a
// free waiting cell. A collector (the player or an AI worker) standing in the stop's floor zone
// takes the waiting followers into its queue, one every `collectFollowerInterval` seconds. One
// upgrade line sets the waiting cells, another the number of cars serving the stop.
//
// It does not drive cars (the BusStopManager does) and does not decide what a collector does
// with the followers it takes.

#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/event_pool.h"
#include "game/data/enums.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

class BusStopManager;
class CarEntity;

class BusStop : public UpgradableUnlockable {
 public:
  static constexpr std::string_view kTypeName = "BusStop";

  engine::Ref<engine::GameObject> buffSign;
  float Distance = 0;
  engine::Vector3 PositionOnPath{0};
  BusStopManager* Manager = nullptr;
  float collectFollowerInterval = 0.5f;
  float collectFollowerLastTime = 0;
  bool IsBusy = false;
  CarColorType spawnBusColor = CarColorType::Blue;
  int CarsCount = 0;
  bool xCondition_PutPeople = false;

  ActType FillFollowerType() const override { return ActType::HomelessCharacter; }
  bool CanStop() const { return IsUnlocked() && !FollowerCellsIsFull() && !IsBusy; }

  // The first free cell within capacity takes the passenger; false when every cell is taken.
  bool AddPeople(int entityId, ActType actType);
  void SetBuffSignVisible(bool visible);
  void OnCarEnter(CarEntity& car);
  void OnCarLeave(CarEntity& car);

  void OnStart() override;
  void OnUnlockTarget() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // On the first map a stop offers more places only once the guide is done and the player has
  // made a few trips from the stops.
  bool FirstMapAllowsCapacityOffer() const;

 protected:
  void OnPlayerStaySelectionZone(ZonePayer& payer) override;
  void OnPlayerExitSelectionZone(ZonePayer& payer) override;
  void OnCellsCapacityChanged() override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  void OnEntityShown(int entityId);
  // True when the capacity offer was made (or is open) for the human player.
  bool OfferCapacity();
  bool CapacityOfferAllowed() const;
  void ShowSign();

  framework::EventSubscription entityShown_{};
};

}  // namespace game
