#pragma once
// OutsideFollowerPoint: one beggar's place at the level's edge. Once its group starts it, a
// beggar is placed there while the camera looks away; the player walking into the zone takes
// him into the queue, and a new one comes a while after the player has left. A point whose
// beggar is gone (the menu hid every entity, or he vanished) is empty again and waits its
// interval. It keeps the beggar's entity id only, never the entity; nothing of it is saved.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scheduler.h"
#include "game/data/enums.h"

namespace engine {
class Collider;
}

namespace game {

class BeggarEntity;
class TriggerHelper;

class OutsideFollowerPoint final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "OutsideFollowerPoint";
  static constexpr int kBeggarActId = static_cast<int>(ActType::HomelessBeggar);
  static constexpr float kZoneScale = 1.5f;
  // Before the level is played the first beggar comes after this, not after the interval.
  static constexpr float kFirstSpawnSeconds = 1;
  // How often a point in view looks again whether the camera has turned away.
  static constexpr float kLookAgainSeconds = 0.5f;
  // The beggar sits this far above the point.
  static constexpr float kSeatHeight = 0.15f;

  engine::Ref<TriggerHelper> zoneTrigger;
  ActType followerType = ActType::HomelessCharacter;
  bool isPointEmpty = true;
  float timeIntervel = 60;
  int followerId = -1;

  void Init(ActType type, bool isInGame);
  // Starts the wait for a new beggar when the point is active and empty.
  void CheckBornFollower();
  // The point lies within the follow camera's picture; without a camera nothing is in view.
  bool IsVisibleInCamera() const;
  bool IsWaitingToSpawn() const { return spawnWait_.IsPending(); }
  // The waiting beggar, or null when none waits or his entity is gone.
  BeggarEntity* Beggar() const;

  void OnEnable() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void WaitForSpawn(float seconds);
  void LookAndSpawn();
  void CreateBeggar();
  void OnZoneEnter(engine::Collider& other);
  void OnZoneExit(engine::Collider& other);
  void CheckLater(float seconds);
  // A beggar the point still counts but whose entity is gone: the point is empty again and a
  // new one comes after the interval. True when that was so.
  bool ForgetVanishedBeggar();

  bool inited_ = false;
  engine::DelayedCallHandle spawnWait_, checkLater_;
};

}  // namespace game
