#pragma once
// MainGameController: one per runner scene. At start it puts the map of the stored runner level
// under itself (the cycle "Runner_Map_3" … "Runner_Map_12"), labels the gates and hides the
// numbers the sign boards name behind their shapes, dresses the crowd for the entrance it came
// through and reports the start. It shows the sign banner, and at the finish stores the result
// (the next level, how many people come back and as whom), reports it and, 2.5 s later, goes
// back to the level through the mini-game switcher (or plays the scene again without one).
//
// It does not steer or count the crowd (MyPlayerControl does) and does not touch the level.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween_handle.h"
#include "game/minigames/runner/runner_rules.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game::MiniGame_RunnerGame {

class MyPlayerControl;
class RunnerCameraFollow;

class MainGameController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MainGameController";
  static constexpr float kBannerSlideSeconds = 0.6f;
  static constexpr float kBannerFontSize = 70;
  // The finish's climb and the sight of the crowd at the top before the level comes back.
  static constexpr float kLeaveDelaySeconds = 2.5f;
  // `loadLevel` for "play the map placed in the scene".
  static constexpr int kSceneMap = -1;

  static inline MainGameController* Instance = nullptr;

  engine::Ref<MyPlayerControl> myPlayerControl;
  std::string SceneName = "RunnerGame";
  int loadLevel = kSceneMap;
  engine::Ref<engine::Transform> mapTrans;
  engine::Ref<engine::RectTransform> topPanel;
  engine::Ref<engine::ui::Text> bannerText;
  engine::Ref<RunnerCameraFollow> cameraFollow;
  TestFollowerSkin FollowerSkin = TestFollowerSkin::Homeless;

  // The stored runner level.
  static int Level();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  void ShowSignUI(ZoneSignType zoneSignType, int num);
  void HideSignUI();
  // The runner reached the finish with `peopleCount` people.
  void OnFinish(int peopleCount);

 private:
  void LoadMap();
  void InitZones();
  void ReportStart();
  void ChangeModelStyle();
  void FinishLevel(int peopleCount);
  void Leave();

  engine::Vector2 bannerRest_{0};
  bool bannerShown_ = false;
  engine::TweenHandle bannerTween_;
};

}  // namespace game::MiniGame_RunnerGame
