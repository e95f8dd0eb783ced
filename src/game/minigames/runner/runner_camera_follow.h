#pragma once
// RunnerCameraFollow: keeps the runner's camera behind and above the runner, closing in on his
// run at once and on his sideways steps a little lazily, so a swipe reads as a move across the
// road. It stands back on screens narrower than the design's 9:16 so the whole road stays in
// view. The controller switches it off at the finish, and the camera stays to watch the climb.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

namespace game::MiniGame_RunnerGame {

class RunnerCameraFollow : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "RunnerCameraFollow";

  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0, 28, -17};
  // The width the offset is made for, as width ÷ height.
  static constexpr float kDesignAspect = 9.0f / 16;
  static constexpr float kMostPullBack = 1.5f;
  // How much of the runner's sideways place the camera takes (the road stays in view).
  float sideFollow = 0.6f;
  float sideSmooth = 6;

  void Start() override;
  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Vector3 Offset() const;
};

}  // namespace game::MiniGame_RunnerGame
