#pragma once
// CarEntity: one car on the level's road. It keeps how far along the road it is, the car-table
// row it was shown with and the passengers still aboard; standing at its stop it lets them out
// one every `SpawnActorInterval` seconds and drives on when it is empty or the stop is full.
//
// Where it goes, when it may move and where it stops are the BusStopManager's; the car only
// eases towards the road pose the manager gives it. Its "Vehicles" child holds one body per
// colour; the car shows the one of its stop's colour.

#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/world/entity_base.h"

namespace game {

class BusStop;
class BusStopManager;
struct CarTable;

class CarEntity : public EntityBase {
 public:
  static constexpr std::string_view kTypeName = "CarEntity";
  // Shown with "position" and "rotation" on the road besides these.
  struct Params {
    static constexpr ParamKey<const CarTable*> CarData{"CarData"};
    static constexpr ParamKey<float> Distance{"distance"};
    static constexpr ParamKey<int> BusStopId{"BusStopId"};
    // The body's colour, blue when absent.
    static constexpr ParamKey<CarColorType> ColorType{"colorType"};
    static constexpr ParamKey<game::BusStopManager*> BusStopManager{"BusStopManager"};
  };

  float Distance = 0;
  float PreviousDistance = 0;
  engine::Vector3 CarSize{0};
  int BusStopId = 0;
  const CarTable* carData = nullptr;
  int remainPeoples = 0;
  engine::Ref<BusStop> curBusStop;
  float lastSpawnTime = 0;
  engine::Ref<BusStopManager> busStopManager;

  bool Arrived() const { return mArrived; }
  // The stop it stands at is busy exactly while the car is arrived.
  void SetArrived(bool arrived);
  CarColorType colorType() const { return colorType_; }
  float MoveSpeed() const;

  // Back at `distance` with a full load, which the manager's capacity multiplier scales.
  void ResetPeoples(float distance);
  // Shows the next passenger beside the car's door; its entity id.
  int SpawnActor();
  void OnArrivedBusStop(BusStop& stop);
  // One frame's easing towards the road pose at the car's distance.
  void DriveTowards(const engine::Vector3& point, const engine::Quaternion& rotation, float deltaTime, float moveSmooth,
                    float rotationSmooth);

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;

 private:
  void LetPassengerOut();
  void ShowVehicle(int colorIndex);

  bool mArrived = false;
  CarColorType colorType_ = CarColorType::Blue;
};

}  // namespace game
