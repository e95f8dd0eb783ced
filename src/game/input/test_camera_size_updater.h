#pragma once
// TestCameraSizeUpdater: pushes the follow camera along the world's forward axis, to pull the
// view back while the player rides a skate or vehicle (and for the debug form's slider). It
// sets the camera-offset extension of one virtual camera and nothing else.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace game {

class VirtualCamera;

class TestCameraSizeUpdater : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TestCameraSizeUpdater";
  static constexpr float kMinOffset = -150;
  static constexpr float kMaxOffset = 30;

  void Reflect(engine::FieldVisitor& v) override;
  void SetCameraOffsetValue(float v);

  engine::Ref<VirtualCamera> cameraOffsetExtension;
  float offsetValue = 0;
};

}  // namespace game
