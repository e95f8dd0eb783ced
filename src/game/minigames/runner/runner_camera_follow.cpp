/*
 * Places the camera after the frame's updates, taking height and depth straight from the target
 * and easing only the sideways part.
 */
#include "game/minigames/runner/runner_camera_follow.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace game::MiniGame_RunnerGame {

engine::Vector3 RunnerCameraFollow::Offset() const {
  engine::Vector2 screen = world().input().screenSize;
  float aspect = screen.y > 0 ? screen.x / screen.y : kDesignAspect;
  // A 1080 by 2400 screen has aspect 0.45, so the offset grows by 1.25; wider screens than the
  // design keep 1.
  return offset * std::clamp(kDesignAspect / aspect, 1.0f, kMostPullBack);
}

void RunnerCameraFollow::Start() {
  if (target) transform().SetPosition(target->position() + Offset());
}

void RunnerCameraFollow::LateUpdate() {
  if (!target) return;
  engine::Vector3 goal = target->position() + Offset();
  engine::Vector3 p = transform().position();
  // Capped at 1 so a long frame cannot overshoot the goal.
  float t = std::clamp(world().time().deltaTime * sideSmooth, 0.0f, 1.0f);
  p.x += (goal.x * sideFollow - p.x) * t;
  p.y = goal.y;
  p.z = goal.z;
  transform().SetPosition(p);
}

void RunnerCameraFollow::Reflect(engine::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("offset", offset);
  v.Field("sideFollow", sideFollow);
  v.Field("sideSmooth", sideSmooth);
}

}  // namespace game::MiniGame_RunnerGame
