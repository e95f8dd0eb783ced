#pragma once
// HumanControl: one person of the runner's crowd. While the run lasts it keeps to its own place
// around the runner (given when it joined), catching up at a run and never straying more than
// kMaxSideOffset to either side of him. At the finish it runs straight on to the final line,
// waits a moment of its own and climbs the staircase along the finish path, then disappears.
//
// It does not decide who joins or leaves the crowd (MyPlayerControl does) and knows nothing of
// gates.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {
class Animator;
}

namespace game::MiniGame_RunnerGame {

class HumanControl : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HumanControl";
  // A person stays within this of the runner's x.
  static constexpr float kMaxSideOffset = 5.5f;
  // Behind its place it runs this much faster than the runner to catch up.
  static constexpr float kCatchUpFactor = 1.6f;

  float fleeSpeed = 4;
  bool isFinish = false;

  void Awake() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Its place around the runner: an offset from his position.
  void SetSlot(const engine::Vector3& offset) { slot_ = offset; }
  const engine::Vector3& slot() const { return slot_; }
  // One step towards its place around the runner at `runner`, within the road's half width.
  void KeepPlace(const engine::Vector3& runner, float speed, float roadHalfWidth, float dt);
  // Runs on to `finalLineZ`, waits `delay` seconds, then walks `path` at `speed` and hides.
  void Finish(float finalLineZ, float delay, std::vector<engine::Vector3> path, float speed);
  // Whether it has climbed all the way and is gone.
  bool finished() const { return stage_ == Stage::Gone; }

 private:
  enum class Stage { Running, ToLine, Waiting, Climbing, Gone };

  void StepFinish(float dt);
  bool MoveTowards(const engine::Vector3& target, float distance);

  engine::Ref<Animator> animator_;
  engine::Vector3 slot_{0};
  Stage stage_ = Stage::Running;
  float finalLineZ_ = 0;
  float wait_ = 0;
  float speed_ = 0;
  std::vector<engine::Vector3> path_;
  std::size_t next_ = 0;
};

}  // namespace game::MiniGame_RunnerGame
