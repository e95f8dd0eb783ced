#pragma once
// CameraRig: sits on the real camera and gives it the pose of the current virtual camera. When
// the current one changes it blends from where the camera was to the new view over
// `defaultBlend` seconds of real time (eased in and out), so cuts to a focus and back glide;
// the first view is taken at once. It owns no views: virtual cameras come and go by being
// activated and deactivated.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "game/input/virtual_camera.h"

namespace game {

class CameraRig : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraRig";

  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

  bool IsBlending() const { return blendLeft_ > 0; }
  const VirtualCamera* activeCamera() const { return active_.get(); }

  float defaultBlend = 1;

 private:
  engine::Ref<VirtualCamera> active_;
  CameraPose blendFrom_;
  float blendLeft_ = 0;
};

}  // namespace game
