#pragma once
// MiniGameSwitcher: leaves the level for a mini-game scene and comes back. Going, it fades the
// level's camera out, loads the scene on top and hides the level (its entities, its HUD, its
// camera and light) without touching its state; coming back, it fades the mini-game's camera,
// unloads the scene, shows the level again, brings the people won into the player's queue and,
// a frame later, tells the HUD the player is back from the subway.
//
// Entering is one call, SwitchToMiniGame("RunnerGame") (the paid entrance's variant plays
// "RunnerGame_CPI"); the mini-game calls SwitchToMainGame() when it ends. It does not open or
// close the subway entrance: the entrance and the HUD's countdown do that.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/event_pool.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MiniGameSwitcher : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MiniGameSwitcher";
  static constexpr std::string_view kRunnerScene = "RunnerGame";
  static constexpr std::string_view kPaidRunnerScene = "RunnerGame_CPI";
  // New followers appear this far above the player's feet.
  static constexpr float kFollowerLift = 0.15f;

  static MiniGameSwitcher* Instance() { return instance_; }

  // The level's camera, with its CameraSwitcher.
  engine::Ref<engine::Transform> mainGameCamera;
  // The level scene's own objects hidden while the mini-game plays (its camera and light).
  std::vector<engine::Ref<engine::GameObject>> hideWithLevel;
  // The framework's containers of the level's entities and of its forms, found at start.
  engine::Ref<engine::GameObject> GameContainer;
  engine::Ref<engine::GameObject> UICamera;
  std::string MiniGameScene = std::string(kRunnerScene);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Leaves the level for the scene `sceneName`; nothing while a mini-game is on or on its way.
  void SwitchToMiniGame(std::string_view sceneName);
  // Back from the mini-game to the level.
  void SwitchToMainGame();
  // `peopleCount` people from the mini-game join the player's queue, as the runner said.
  void AddNewPoeple(int peopleCount);

  // Whether a mini-game is loading, playing or being left.
  bool busy() const { return stage_ != Stage::InLevel; }
  bool inMiniGame() const { return stage_ == Stage::InMiniGame; }

 private:
  enum class Stage { InLevel, Entering, InMiniGame, Leaving };

  void OnSceneLoaded();
  void OnSceneFailed();
  void OnSceneUnloaded();
  void ShowLevel(bool show);
  void BackInLevel();

  static inline MiniGameSwitcher* instance_ = nullptr;
  Stage stage_ = Stage::InLevel;
  framework::EventSubscription loaded_, failed_, unloaded_;
};

}  // namespace game
