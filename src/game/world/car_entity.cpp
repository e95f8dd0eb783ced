/*
 * Carries passengers to a stop and lets them out on a timer, while the manager advances Distance
 * and supplies the road pose. OnArrivedBusStop links car and stop and marks the stop busy;
 * OnUpdate then releases passengers until the car is empty or the stop is full, and
 * SetArrived(false) frees the stop again. ResetPeoples refills the car, both when it is shown and
 * when it finishes a lap.
 */
#include "game/world/car_entity.h"

#include <cmath>

#include "engine/box_collider.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/data/car_table.h"
#include "game/data/character_table.h"
#include "game/util/enum_names.h"
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/entity_extension.h"

namespace game {

namespace {

// Spherical interpolation of two points as vectors from the origin: the direction turns by the
// fraction of the angle between them and the length is blended, so a car eases round a bend
// instead of cutting it.
engine::Vector3 SlerpPoint(const engine::Vector3& from, const engine::Vector3& to, float t) {
  // A long frame can push the fraction past 1: 0.2 seconds at a smoothing of 10 gives 2, which
  // would overshoot the target.
  t = engine::Clamp01(t);
  float fromLength = glm::length(from);
  float toLength = glm::length(to);
  // A point at the origin has no direction to turn, so the blend is a straight line.
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  engine::Vector3 a = from / fromLength;
  engine::Vector3 b = to / toLength;
  // Rounding can put the dot product just above 1, where acos gives no number.
  float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  float length = fromLength + (toLength - fromLength) * t;
  // Nearly equal directions would divide by a sine close to zero below.
  if (angle < 1e-5f) return a * length;
  engine::Vector3 direction = (a * std::sin((1 - t) * angle) + b * std::sin(t * angle)) / std::sin(angle);
  return glm::normalize(direction) * length;
}

}  // namespace

void CarEntity::OnInit(const framework::UserData& userData) {
  EntityBase::OnInit(userData);
  if (auto* box = gameObject().GetComponentInChildren<engine::BoxCollider>(true)) {
    // Scaled to world size: the length z sets the spacing between cars, and the width x the place
    // where passengers get out.
    CarSize = box->size() * box->transform().lossyScale();
  } else {
    engine::Log::Warning("Car '{0}' has no box collider; it keeps no distance from other cars.", gameObject().name());
  }
}

void CarEntity::OnShow(const framework::UserData& userData) {
  EntityBase::OnShow(userData);
  const ParamMap& p = EntityParms();
  carData = p.Get(Params::CarData);
  BusStopId = p.Get(Params::BusStopId);
  busStopManager = p.Get(Params::BusStopManager);
  colorType_ = p.Get(Params::ColorType, CarColorType::Blue);
  curBusStop.reset();
  mArrived = false;
  lastSpawnTime = 0;
  // Needs carData and busStopManager set above for the load. The arrival state is cleared
  // beforehand, so no stop from an earlier showing is told that the car left.
  ResetPeoples(p.Get(Params::Distance));
  ShowVehicle(static_cast<int>(colorType_));
}

void CarEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
  // Frees the stop; it would otherwise stay busy and turn later cars away.
  if (mArrived) SetArrived(false);
  curBusStop.reset();
  // A shake cut short would leave a pooled car out of shape.
  world().tweens().Kill(transform(), true);
  EntityBase::OnHide(isShutdown, userData);
}

void CarEntity::ShowVehicle(int colorIndex) {
  engine::GameObject* vehicles = gameObject().Find("Vehicles");
  if (!vehicles) return;
  for (int i = 0; i < vehicles->childCount(); ++i) vehicles->GetChild(i)->SetActive(i == colorIndex);
}

float CarEntity::MoveSpeed() const { return carData ? carData->MoveSpeed : 0; }

void CarEntity::SetArrived(bool arrived) {
  mArrived = arrived;
  // The stop must be set before arriving, as OnArrivedBusStop does, and is dropped only after it
  // has been told of the leaving.
  if (!curBusStop) return;
  if (arrived) {
    curBusStop->OnCarEnter(*this);
  } else {
    curBusStop->OnCarLeave(*this);
    curBusStop.reset();
  }
}

void CarEntity::ResetPeoples(float distance) {
  Distance = distance;
  // Below the road's length along with a Distance of 0, so the manager's lap test does not fire
  // again.
  PreviousDistance = 0;
  if (mArrived) SetArrived(false);
  int multi = busStopManager ? busStopManager->CarCapacityMulti() : 1;
  // An Amount of 5 with a multiplier of 2 loads 10 passengers; without a table row the car is
  // empty.
  remainPeoples = (carData ? carData->Amount : 0) * multi;
}

void CarEntity::OnArrivedBusStop(BusStop& stop) {
  curBusStop = &stop;
  SetArrived(true);
}

void CarEntity::DriveTowards(const engine::Vector3& point, const engine::Quaternion& rotation, float deltaTime,
                             float moveSmooth, float rotationSmooth) {
  // Eases from where the car is now, so it trails the road point: 0.02 seconds at a smoothing of
  // 10 closes a fifth of the gap.
  transform().SetPositionAndRotation(SlerpPoint(transform().position(), point, deltaTime * moveSmooth),
                                     engine::Slerp(transform().rotation(), rotation, deltaTime * rotationSmooth));
}

void CarEntity::OnUpdate(float, float) {
  if (remainPeoples <= 0 || !mArrived || !curBusStop || curBusStop->FollowerCellsIsFull() || !carData) return;
  float now = world().time().time;
  if (now - lastSpawnTime < carData->SpawnActorInterval) return;
  LetPassengerOut();
}

void CarEntity::LetPassengerOut() {
  lastSpawnTime = world().time().time;
  int entityId = SpawnActor();
  // The cell is taken at once, so the fullness test below already counts this passenger.
  curBusStop->AddPeople(entityId, static_cast<ActType>(carData->SpawnActorType));
  remainPeoples -= 1;
  // Passengers left over when the stop fills stay aboard as the car drives on.
  if (remainPeoples <= 0 || curBusStop->FollowerCellsIsFull()) SetArrived(false);
}

int CarEntity::SpawnActor() {
  // Passengers leaving in quick succession share a running shake, so shakes do not pile up.
  if (!world().tweens().IsTweening(transform())) world().tweens().ShakeScale(transform(), 0.4f, 0.2f, 10, 90, true);
  auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  const CharacterTable* row = table && carData ? table->GetDataRow(carData->SpawnActorType) : nullptr;
  if (!row) {
    engine::Log::Error("CharacterTable, Has not Id:{0}", carData ? carData->SpawnActorType : 0);
    return 0;
  }
  engine::Vector3 right = transform().right();
  // Half the width to the right puts the passenger at the car's side, facing away from it.
  ParamMap params{ShowParams::Position(transform().position() + right * (CarSize.x * 0.5f)),
                  ShowParams::Rotation(engine::EulerAngles(engine::LookRotation(right))), ShowParams::ActData(row),
                  FollowerEntity::Params::ClothType(static_cast<int>(colorType_))};
  std::string asset = engine::Format("HomelessMultiColour/Homeless_{0}", std::string(engine::EnumName(colorType_)));
  return EntityExtension::ShowEntity<FollowerEntity>(asset, Const::EntityGroup::Item, std::move(params));
}

}  // namespace game
