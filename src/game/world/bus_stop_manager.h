#pragma once
// BusStopManager: drives the level's cars along its closed road. It keeps as many cars on the
// road as the unlocked stops ask for, spawns them one at a time when the start of the road is
// clear, keeps them apart, and stops each at its own stop when that stop can take passengers.
// It gathers the stops' records for the level but keeps none of its own (its key holds null).
//
// The passengers themselves (leaving the car, walking in, being collected) are the cars' and the
// stops' business.

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/event_pool.h"
#include "game/data/enums.h"
#include "game/world/car_spawn_info.h"
#include "game/world/manager_base.h"

namespace engine {
class RoadPath;
class BezierPath;
}  // namespace engine

namespace game {

class BusStop;
class CarEntity;
class GameBlocksManager;

class BusStopManager : public ManagerBase {
 public:
  static constexpr std::string_view kTypeName = "BusStopManager";

  // --- configuration ---
  engine::Ref<engine::RoadPath> roadPath;
  std::vector<engine::Ref<BusStop>> busStopList;
  bool enableCarCollision = true;
  float carMinSpace = 2;
  float rotationSmooth = 10;
  float moveSmooth = 10;
  float spawnCarOffsetDistanceFromBusStop = 1;

  // --- state ---
  std::vector<int> loadingCarList;
  std::vector<engine::Ref<CarEntity>> carEntityList;
  std::vector<CarSpawnInfo> carSapwnCachePool;
  GameBlocksManager* BlocksManager = nullptr;
  std::vector<BusStop*> taskBusStopList;

  int CarCapacityMulti() const { return mCarCapacityMulti; }
  void SetCarCapacityMulti(int multi);

  void Updater() override;
  void OnBusStopUpgrade(BusStop& stop);
  void RefreshSpawnCars(int busStopId, float initDistance);
  void PushCar(int carId, int busStopId, float initDistance);

  int GetCarsCount() const;
  int GetAllBusStopCarsCount() const;
  bool HasUnlockedBusStop() const;
  CarColorType GetBusStopColor(int busStopId) const;
  float GetLoopDistance(float distance) const;
  float PathLength() const;
  // The unlocked stop with someone waiting nearest to `fromPos`, the first listed on a tie.
  BusStop* GetNearestBusStopTask(const engine::Vector3& fromPos);
  nlohmann::json GetChildrenItemsJsonData() const override;
  void SetManager(GameBlocksManager& manager) { BlocksManager = &manager; }

  // A car may spawn: nothing loading, a stop open and the start of the road clear.
  bool CanSpawnCar() const;
  // The car's front is clear of every other car's rear by `carMinSpace`.
  bool CanMove(const CarEntity& car) const;

  nlohmann::json RecordJsonData() const override { return nullptr; }
  void OnStart() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  const engine::BezierPath* Path() const;
  void SpawnStep();
  void MoveStep();
  void SpawnCar(const CarSpawnInfo& info);
  void RemoveCars(int count);
  BusStop* ReachedBusStop(const CarEntity& car) const;
  void OnEntityShown(int entityId);

  int mCarCapacityMulti = 1;
  framework::EventSubscription entityShown_{};
};

}  // namespace game
