#pragma once
// MyPlayerControl: the runner of the runner mini-game and his crowd. Once the first finger goes
// down he runs forward by himself; sideways swipes (the touch manager's moves) steer him within
// the road, the more narrowly the bigger his crowd. Gates change the crowd's count at once,
// people standing on the road join it, sign boards raise the sign banner, and the finish line
// sends him and his crowd up the staircase and ends the run.
//
// It does not load the map or talk to the level: MainGameController sets the map up, stores
// the result and leaves the scene.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/input/multicast_event.h"
#include "game/minigames/runner/runner_rules.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class Animator;
class TriggerHelper;
}  // namespace game

namespace game::MiniGame_RunnerGame {

class HumanControl;
class TitleCursorScript;

class MyPlayerControl : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MyPlayerControl";
  static constexpr std::string_view kZoneTag = "Runner_Zone";
  static constexpr std::string_view kPeopleTag = "Runner_People";
  static constexpr std::string_view kFinishTag = "Finish";
  // How long the crowd counts as just grown or just shrunk.
  static constexpr float kCountChangedSeconds = 1.5f;
  static constexpr float kCountReducedSeconds = 2;
  // People who fall away vanish this long after they are hidden.
  static constexpr float kRemovedDestroySeconds = 0.5f;
  // Crowd members wait between these before they climb the finish stairs.
  static constexpr float kClimbDelayMin = 0.1f;
  static constexpr float kClimbDelayMax = 1;
  // New people stay this far inside the road's edge of the runner.
  static constexpr float kSpawnSideOffset = 4.5f;

  bool isGameBegin = false;
  int peopleCount = 0;
  float runSpeed = 10;
  engine::Ref<TitleCursorScript> titleCursorScript;
  engine::Ref<engine::Transform> scopeSphere;
  engine::Ref<engine::GameObject> finalFx;
  engine::Ref<TriggerHelper> triggerHelper;
  engine::Ref<TriggerHelper> scopeTrigger;
  engine::Ref<engine::Transform> humanContainer;
  engine::Ref<engine::GameObject> tipObj;
  engine::Ref<engine::GameObject> playerCharacter;  // the runner's look, gone at the top
  // The crowd's people by the clothes the game asks for.
  std::string humanTemplate = "Runner/RunnerHomeless";
  std::string humanTemplate_Participant = "Runner/RunnerParticipant";
  std::string humanTemplate_SquidGuard = "Runner/RunnerSquidGuard";
  float scopeRadius = 4;
  float createPeopleRadius = 2;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // The first touch: hides the swipe hint and starts the run.
  void StartTouch();
  // A finger's move of `delta` screen pixels steers the runner sideways.
  void TouchMove(const engine::Vector3& delta);
  // The crowd's template for the skin the run asks for.
  void ChooseTemplate(TestFollowerSkin skin);
  // What the runner ran into: a gate, a sign, a bystander or the finish.
  void OnRunnerEnter(engine::Collider& other);
  // `addCount` new people around the runner, numbered on from `oldCount`.
  void CreatePeople(int oldCount, int addCount);
  // The last `count` people fall away.
  void RemovePeople(int count);
  // Passing a gate side: the count changes and people appear or fall away.
  void ApplyGate(ZoneChangeType type, int number);

  const std::vector<engine::Ref<HumanControl>>& humanControls() const { return humanControls_; }
  bool isPeopleCountChanged() const { return countChangedTime_ > 0; }
  bool isPeopleCountReduce() const { return countReducedTime_ > 0; }
  bool finished() const { return finished_; }
  // The road's clamp for the runner now.
  float roadClamp() const { return RoadClamp(scopeRadius); }

 private:
  void Run(float dt);
  void KeepCrowd(float dt);
  void UpdateScope();
  void ShowFinishMove();
  void StepFinishPath(float dt);
  void Steer(float x);
  void ChangeCount(int count);
  std::vector<engine::Vector3> FinishPath(float* finalLineZ) const;
  void KeepJoystickHidden() const;

  std::vector<engine::Ref<HumanControl>> humanControls_;
  std::string chosenTemplate_;
  float countChangedTime_ = 0;
  float countReducedTime_ = 0;
  bool finished_ = false;
  std::vector<engine::Vector3> finishPath_;
  std::size_t finishNext_ = 0;
  std::optional<MulticastEvent<engine::Vector3>::Token> downToken_, moveToken_;
};

}  // namespace game::MiniGame_RunnerGame
