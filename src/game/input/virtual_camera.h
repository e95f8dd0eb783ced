#pragma once
// VirtualCamera: one way of looking at the level that the camera rig may cut or blend to: it
// follows a target at a world-space offset and aims at the target's point raised by an aim
// offset, or holds its own pose when it has no target. A camera offset (pulled back while the
// player rides) and a decaying shake are added on top. The live one with the highest priority
// is the view; among equals, the one activated last.
//
// It never moves the real camera; the rig does, from the poses its cameras report.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

namespace game {

struct CameraPose {
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
};

class VirtualCamera : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "VirtualCamera";
  // How long an impulse shakes, in seconds of real time.
  static constexpr float kImpulseSeconds = 0.4f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

  CameraPose State() const;
  // Shakes the view with an amplitude of `power` world units, dying out.
  void GenerateImpulse(float power);

  // The live cameras, in activation order (the last one activated is last).
  static const std::vector<VirtualCamera*>& LiveCameras() { return live_; }
  // The live camera with the highest priority, the latest activated winning a tie; null if none.
  static VirtualCamera* Current();

  int priority = 10;
  engine::Ref<engine::Transform> follow;
  engine::Ref<engine::Transform> lookAt;
  engine::Vector3 followOffset{0, 19, -13};
  // Stretches the follow offset: a screen narrower than the design's pulls the view back so it
  // spans the same width of the level (set by the camera follower, not configured).
  float followDistanceScale = 1;
  engine::Vector3 trackedObjectOffset{0};
  // The camera-offset extension: added after following and aiming.
  engine::Vector3 cameraOffset{0};

 private:
  static inline std::vector<VirtualCamera*> live_;
  float impulsePower_ = 0;
  float impulseLeft_ = 0;
  float shakeClock_ = 0;
};

}  // namespace game
