#pragma once
// SubwayEntrance: the door to the runner mini-game. It stays closed behind its barrier while
// the HUD's countdown runs and opens when the countdown runs out, or at once after a rewarded
// ad watched by standing on its ad pad; walking in then goes to the runner, and the entrance
// closes again when the player comes back. Nothing of it is saved: the countdown and its
// stored value are the HUD's, the way the player got in is the "MiniGame_Subway_Enter_From"
// setting. It does not run the mini-game (MiniGameEntry does).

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

class CircleProgressBar;
class TriggerHelper;

class SubwayEntrance final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SubwayEntrance";
  // The entrance of the level being played, while it exists.
  static inline SubwayEntrance* Instance = nullptr;
  // How the player opened the entrance: "Normal" (the countdown) or "Ad".
  static constexpr std::string_view kEnterFromKey = "MiniGame_Subway_Enter_From";
  static constexpr std::string_view kEnterFromNormal = "Normal";
  static constexpr std::string_view kEnterFromAd = "Ad";
  static constexpr std::string_view kMiniGameName = "RunnerGame";
  // Seconds of standing on the ad pad that ask for the ad; leaving drains at half speed.
  static constexpr float kAdPadSeconds = 2;
  static constexpr float kDrainRate = 0.5f;
  static constexpr int kCountdownSeconds = 300;

  engine::Ref<engine::TextMesh> timeText;
  bool isAvailable = false;
  engine::Ref<engine::GameObject> timeBarrier, adsZone, availableStuff;
  engine::Ref<CircleProgressBar> spriteProgress;
  engine::Ref<TriggerHelper> adsZoneTrigger, entranceTrigger;
  engine::Ref<engine::Transform> exitPoint;
  float stayTime = 0;

  // The HUD's countdown: "mm:ss" on the entrance; at 0 the entrance opens.
  void ShowSubwayTime(int seconds);
  // Back from the runner: closed again, the pad empty and usable, the player released.
  void SubwayReturn();
  // The player walks in while the entrance is open.
  void StartSubwayGame();
  // "mm:ss" of `seconds`, each part two digits.
  static std::string TimeText(int seconds);
  bool IsDraining() const { return draining_; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Close();
  void Open(std::string_view from);
  void OnAdPadStay(engine::Collider& other);
  void OnAdPadExit(engine::Collider& other);
  void OnEntranceEnter(engine::Collider& other);
  bool IsPlayer(engine::Collider& other, const TriggerHelper* zone) const;
  void SetStayTime(float seconds);
  void SetAdPadEnabled(bool enabled);
  void HearLatestCount();

  bool draining_ = false;
  engine::DelayedCallHandle placing_;
};

}  // namespace game
