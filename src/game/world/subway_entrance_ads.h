#pragma once
// SubwayEntranceAds: the paid subway entrance ("SubwayEntrance_Ads"), which opens for a small
// payment on its money pad instead of a countdown and leads to the second runner game. Once
// paid it stays open: coming back from the runner opens it again a little later, with no new
// payment. Nothing of it is saved. It does not run the mini-game (MiniGameEntry does).

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scheduler.h"

namespace engine {
class Collider;
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class TriggerHelper;

class SubwayEntranceAds final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SubwayEntrance_Ads";
  static constexpr std::string_view kMiniGameName = "RunnerGame_CPI";
  // After a return, the paid entrance opens again this long after.
  static constexpr float kReopenSeconds = 1.5f;

  engine::Ref<engine::TextMesh> moneyText;
  int needMoneyCount = 5;
  int costSpeed = 1;
  bool isAvailable = false;
  engine::Ref<engine::GameObject> moneyZone, availableStuff;
  engine::Ref<TriggerHelper> moneyZoneTrigger, entranceTrigger;
  engine::Ref<engine::Transform> exitPoint;
  float timeStep = 0.1f;
  float lastStayTime = 0;

  // The price label: the coin over the amount left, on its own line from two digits on.
  static std::string MoneyText(int remaining);
  void SubwayReturn();

  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnMoneyPadStay(engine::Collider& other);
  void OnEntranceEnter(engine::Collider& other);
  bool IsPlayer(engine::Collider& other, const TriggerHelper* zone) const;
  void ShowOpen(bool shake);
  void ShowRemaining();

  engine::DelayedCallHandle placing_;
};

}  // namespace game
