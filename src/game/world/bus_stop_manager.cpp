/*
 * Balances the number of cars against what the unlocked stops ask for and moves them along the
 * road each frame. A wanted car passes through three lists: a request in carSapwnCachePool, an
 * entity id in loadingCarList, and a live car in carEntityList once the entity-shown event
 * arrives. Updater first tries to spawn one request, then advances the cars and hands a car to its
 * stop when it passes it. Stops and cars are compared by distance along the path, so OnStart must
 * project the stops onto the road before cars can find them.
 */
#include "game/world/bus_stop_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/road_path.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/data/car_table.h"
#include "game/world/bus_stop.h"
#include "game/world/car_entity.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"

namespace game {

namespace {
// Every car the stops ask for is of this car-table row.
constexpr int kDefaultCarRow = 1;
}  // namespace

void BusStopManager::Reflect(engine::FieldVisitor& v) {
  ManagerBase::Reflect(v);
  v.Field("roadPath", roadPath);
  v.Field("busStopList", busStopList);
  v.Field("enableCarCollision", enableCarCollision);
  v.Field("carMinSpace", carMinSpace);
  v.Field("rotationSmooth", rotationSmooth);
  v.Field("moveSmooth", moveSmooth);
  v.Field("spawnCarOffsetDistanceFromBusStop", spawnCarOffsetDistanceFromBusStop);
}

void BusStopManager::OnStart() {
  ManagerBase::OnStart();
  entityShown_ = GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>(
      [this](const void*, const framework::ShowEntitySuccessEventArgs& e) {
        if (e.entity) OnEntityShown(e.entity->id());
      });
  loadingCarList.clear();
  carEntityList.clear();
  carSapwnCachePool.clear();
  // Besides resetting the multiplier, this hides the buff signs, which show only above 1.
  SetCarCapacityMulti(1);
  if (!BlocksManager && LevelEntity::Instance) BlocksManager = LevelEntity::Instance->BlocksManager();
  if (!Path()) engine::Log::Error("BusStopManager '{0}' has no road to drive on.", gameObject().name());
  for (auto& stop : busStopList) {
    if (!stop) continue;
    stop->Manager = this;
    if (const engine::BezierPath* path = Path()) {
      // The nearest road point stands in for the stop, which itself may lie beside the road.
      stop->Distance = path->GetClosestDistanceAlongPath(stop->transform().position());
      stop->PositionOnPath = path->GetPointAtDistance(stop->Distance);
    }
  }
}

void BusStopManager::OnDestroy() {
  // At quit the root has cleared the slots before the level's objects go.
  if (GF::Event) GF::Event->Unsubscribe(entityShown_);
}

// Null both without a road and with an empty one, so one test covers both cases.
const engine::BezierPath* BusStopManager::Path() const {
  if (!roadPath || roadPath->path().empty()) return nullptr;
  return &roadPath->path();
}

float BusStopManager::PathLength() const { return Path() ? Path()->length() : 0; }

float BusStopManager::GetLoopDistance(float distance) const { return Path() ? Path()->LoopDistance(distance) : 0; }

void BusStopManager::SetCarCapacityMulti(int multi) {
  // Never below 1. Cars read the multiplier in ResetPeoples, so one already driving gets the new
  // load only at its next reset.
  mCarCapacityMulti = std::max(1, multi);
  for (auto& stop : busStopList) {
    if (stop) stop->SetBuffSignVisible(stop->IsUnlocked() && mCarCapacityMulti > 1);
  }
}

// --- counts ---

int BusStopManager::GetCarsCount() const {
  // Requests and loading cars count too; otherwise a refresh during loading would order the same
  // cars again.
  return static_cast<int>(carEntityList.size() + loadingCarList.size() + carSapwnCachePool.size());
}

int BusStopManager::GetAllBusStopCarsCount() const {
  int count = 0;
  for (auto& stop : busStopList) {
    if (stop && stop->IsUnlocked()) count += stop->CarsCount;
  }
  return count;
}

bool BusStopManager::HasUnlockedBusStop() const {
  return std::any_of(busStopList.begin(), busStopList.end(),
                     [](const engine::Ref<BusStop>& stop) { return stop && stop->IsUnlocked(); });
}

CarColorType BusStopManager::GetBusStopColor(int busStopId) const {
  for (auto& stop : busStopList) {
    if (stop && stop->Id() == busStopId) return stop->spawnBusColor;
  }
  return CarColorType::Blue;
}

BusStop* BusStopManager::GetNearestBusStopTask(const engine::Vector3& fromPos) {
  taskBusStopList.clear();
  for (auto& stop : busStopList) {
    // Stops with nobody waiting are left out, so the result is null when there is nothing to
    // collect.
    if (stop && stop->IsUnlocked() && stop->FollowerCount() > 0) taskBusStopList.push_back(stop.get());
  }
  BusStop* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (BusStop* stop : taskBusStopList) {
    float d = engine::Distance(fromPos, stop->EnterZonePosition());
    if (d < best) {
      best = d;
      nearest = stop;
    }
  }
  return nearest;
}

nlohmann::json BusStopManager::GetChildrenItemsJsonData() const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& stop : busStopList) {
    if (!stop) continue;
    nlohmann::json record = stop->RecordJsonData();
    // Keyed by stop id; a stop with a null record gets no key.
    if (!record.is_null()) out[std::to_string(stop->Id())] = std::move(record);
  }
  return out;
}

// --- wanted cars ---

void BusStopManager::OnBusStopUpgrade(BusStop& stop) {
  // Cars start a little before the stop: at distance 30 with an offset of 1 they start at 29. A
  // car placed exactly on the stop would miss it, since ReachedBusStop needs the stop to lie ahead
  // of the previous distance.
  RefreshSpawnCars(stop.Id(), stop.Distance - spawnCarOffsetDistanceFromBusStop);
}

void BusStopManager::RefreshSpawnCars(int busStopId, float initDistance) {
  int want = GetAllBusStopCarsCount();
  int have = GetCarsCount();
  float distance = GetLoopDistance(initDistance);
  if (want == have) return;
  if (have < want) {
    // Only the difference is ordered: wanting 5 with 3 at hand adds two requests, while wanting 2
    // with 5 at hand removes three cars.
    for (int i = have; i < want; ++i) PushCar(kDefaultCarRow, busStopId, distance);
    return;
  }
  RemoveCars(have - want);
}

void BusStopManager::PushCar(int carId, int busStopId, float initDistance) {
  carSapwnCachePool.push_back(CarSpawnInfo{carId, initDistance, busStopId});
}

void BusStopManager::RemoveCars(int count) {
  // Cars not yet seen go first, so fewer cars vanish before the player's eyes.
  while (count > 0 && !carSapwnCachePool.empty()) {
    carSapwnCachePool.pop_back();
    --count;
  }
  while (count > 0 && !loadingCarList.empty()) {
    EntityExtension::HideEntitySafe(loadingCarList.back());
    // With its id gone from the list, a car whose shown event still arrives is ignored by
    // OnEntityShown.
    loadingCarList.pop_back();
    --count;
  }
  while (count > 0 && !carEntityList.empty()) {
    engine::Ref<CarEntity> car = carEntityList.back();
    carEntityList.pop_back();
    if (car) EntityExtension::HideEntitySafe(car.get());
    --count;
  }
}

// --- every frame ---

void BusStopManager::Updater() {
  SpawnStep();
  MoveStep();
}

bool BusStopManager::CanSpawnCar() const {
  if (!loadingCarList.empty() || !HasUnlockedBusStop()) return false;
  float length = PathLength();
  for (auto& car : carEntityList) {
    if (!car) continue;
    // Measured from the start of the road. With a car 4 long, a space of 2 and a road of 100, the
    // reach is 6: a car at 6 or less blocks, and so does one at 96 or more, where 100 - 96 + 2 is
    // 6.
    float reach = car->CarSize.z + carMinSpace;
    if (car->Distance <= reach || reach >= length - car->Distance + carMinSpace) return false;
  }
  return true;
}

void BusStopManager::SpawnStep() {
  if (carSapwnCachePool.empty() || !CanSpawnCar()) return;
  CarSpawnInfo info = carSapwnCachePool.back();
  // The request leaves the pool before the spawn is tried, so a missing table row is logged once
  // and not again each frame.
  carSapwnCachePool.pop_back();
  SpawnCar(info);
}

void BusStopManager::SpawnCar(const CarSpawnInfo& info) {
  const engine::BezierPath* path = Path();
  auto* table = GF::DataTable->GetDataTable<CarTable>();
  const CarTable* row = table ? table->GetDataRow(info.id) : nullptr;
  if (!row || !path) {
    engine::Log::Error("CarTable, Has not Id:{0}", info.id);
    return;
  }
  // PushCar can be called with a raw distance, so it is wrapped here as well.
  float distance = GetLoopDistance(info.distance);
  ParamMap params{ShowParams::Position(path->GetPointAtDistance(distance)),
                  ShowParams::Rotation(engine::EulerAngles(path->GetRotationAtDistance(distance))),
                  CarEntity::Params::CarData(row),
                  CarEntity::Params::Distance(distance),
                  CarEntity::Params::BusStopId(info.busStopId),
                  CarEntity::Params::ColorType(GetBusStopColor(info.busStopId)),
                  CarEntity::Params::BusStopManager(this)};
  loadingCarList.push_back(EntityExtension::ShowEntity<CarEntity>(row->SkinPfb, Const::EntityGroup::Item, params));
}

void BusStopManager::OnEntityShown(int entityId) {
  auto it = std::find(loadingCarList.begin(), loadingCarList.end(), entityId);
  if (it == loadingCarList.end()) return;
  // Ids not in the loading list belong to other entities or to cars already given up. The id goes
  // even if no car is found, as a leftover would block further spawning.
  loadingCarList.erase(it);
  const framework::Entity* entity = GF::Entity->GetEntity(entityId);
  if (auto* car = entity ? dynamic_cast<CarEntity*>(entity->logic()) : nullptr) carEntityList.emplace_back(car);
}

void BusStopManager::MoveStep() {
  const engine::BezierPath* path = Path();
  if (!path) return;
  // The loop below dereferences each entry without a test, so dead references must go first.
  std::erase_if(carEntityList, [](const engine::Ref<CarEntity>& car) { return !car; });
  float dt = world().time().deltaTime;
  float length = path->length();
  for (auto& ref : carEntityList) {
    CarEntity& car = *ref;
    // A lap ends the frame after the car crosses the end: moving from 99.8 to 100.3 on a road of
    // 100 puts it back at 0 with a full load. This comes before the Arrived test, so a car
    // standing at a stop by the end is released too.
    if (car.PreviousDistance < length && length <= car.Distance) car.ResetPeoples(0);
    if (car.Arrived() || !CanMove(car)) continue;
    // Previous and new distance bound this frame's stretch, which ReachedBusStop searches for the
    // stop.
    car.PreviousDistance = car.Distance;
    car.Distance += dt * car.MoveSpeed();
    // Distance may lie past the end until the next frame's reset, so the pose is read at the
    // wrapped value.
    float at = GetLoopDistance(car.Distance);
    car.DriveTowards(path->GetPointAtDistance(at), path->GetRotationAtDistance(at), dt, moveSmooth, rotationSmooth);
    BusStop* stop = ReachedBusStop(car);
    if (stop && car.remainPeoples > 0) car.OnArrivedBusStop(*stop);
  }
}

BusStop* BusStopManager::ReachedBusStop(const CarEntity& car) const {
  for (auto& stop : busStopList) {
    if (!stop || !stop->IsUnlocked() || stop->FollowerCellsIsFull()) continue;
    // The stretch excludes its start and includes its end. Going from 29.8 to 30.1 catches a stop
    // at 30; when the car drives on from 30.1, the same stop no longer matches. A stop that is
    // locked, full or busy is passed, and the car tries again next lap.
    if (!stop->IsBusy && stop->Id() == car.BusStopId && stop->Distance > car.PreviousDistance &&
        stop->Distance <= car.Distance) {
      return stop.get();
    }
  }
  return nullptr;
}

bool BusStopManager::CanMove(const CarEntity& car) const {
  if (!enableCarCollision) return true;
  float length = PathLength();
  // Half the car plus the gap: a car 4 long at 50 with a space of 2 looks ahead to 54, so
  // another's rear at 53 holds it and one at 55 does not. At 97 the front is 101 and wraps to 1 on
  // a road of 100, so rears between 97 and 100 or between 0 and 1 block.
  float front = car.Distance + car.CarSize.z * 0.5f + carMinSpace;
  bool wraps = front > length;
  if (wraps) front = GetLoopDistance(front);
  for (auto& other : carEntityList) {
    if (!other || other.get() == &car) continue;
    float rear = GetLoopDistance(other->Distance - other->CarSize.z * 0.5f);
    bool ahead = wraps ? (rear > car.Distance && rear < length) || (rear > 0 && rear < front)
                       : rear > car.Distance && rear < front;
    if (ahead) return false;
  }
  return true;
}

}  // namespace game
