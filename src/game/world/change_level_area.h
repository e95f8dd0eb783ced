#pragma once
// ChangeLevelArea: the zones at the level's border that lead to the next map and back to the
// previous one, with the points where the player arrives. Walking into a zone fades the picture
// (the camera's level switch), leaves the player in front of the zone and asks the game's flow
// for the other map; the other map's area places the player on arrival (LevelEntity reads
// USER_SPAWN_POINT_TYPE). The object carrying it is tagged "Finish", which is how the level
// finds it. Nothing of it is saved.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scheduler.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class TriggerHelper;

class ChangeLevelArea final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ChangeLevelArea";
  static constexpr std::string_view kTag = "Finish";
  // USER_SPAWN_POINT_TYPE: where the player arrives on the map shown next.
  static constexpr int kArriveFromPrevious = 1;
  static constexpr int kArriveFromNext = -1;
  static constexpr int kArriveAnywhere = 0;
  // The zones listen this long after the level starts, so an arrival never walks straight back.
  static constexpr float kWireDelaySeconds = 0.5f;

  engine::Ref<TriggerHelper> nextLevelTrigger, preLevelTrigger;
  // Where the player arrives from the previous map, and where he arrives back from the next.
  engine::Ref<engine::Transform> firstSpawnPoint, returnSpawnPoint;

  // The arrival point for a USER_SPAWN_POINT_TYPE value; null for any other value.
  engine::Transform* ArrivalPoint(int spawnPointType) const;
  bool IsTravelling() const { return travelling_; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Wire();
  void OnZoneEnter(TriggerHelper& zone, engine::Collider& other, bool isNext);
  void Travel(bool isNext);

  engine::DelayedCallHandle wiring_;
  bool travelling_ = false;
};

}  // namespace game
