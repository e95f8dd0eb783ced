#pragma once
// CameraFollower: keeps the level's follow camera on the player's character with the offset
// and aim offset of a row of the camera view table, eases between views, zooms out to keep a
// tall thing in view, and shakes. One per level scene, reached as CameraFollower::Instance.
// The table's offsets are written for the design's 750 x 1334 portrait screen; on a narrower
// one (a tall phone) the view is pulled back until it spans the same width of the level.
//
// It only steers its follow camera; which virtual camera is on screen is the rig's business,
// and the characters' ground shadows are drawn by the renderer, not by a second camera.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class VirtualCamera;

class CameraFollower : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraFollower";
  static inline CameraFollower* Instance = nullptr;
  // tan 15 degrees: how far above a tall thing the zoomed camera climbs.
  static constexpr float kZoomSlope = 0.2679492f;
  // Width over height of the screen the camera view table is written for.
  static constexpr float kDesignAspect = 750.0f / 1334.0f;
  // How far the view is pulled back on a screen of this size: 1 at the design's shape or wider.
  static float WidthPull(const engine::Vector2& screenSize);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  void SetFollowTarget(engine::Transform& target);
  // Takes the offsets of a row of the camera view table; an unknown id changes nothing.
  void SetCameraView(int viewId, bool smooth);
  // Smoothly, the change takes half a second per unit the follow offset moves, at most 1 s.
  void SwitchCameraView(const engine::Vector3& offset, const engine::Vector3& aimOffset, bool smooth);
  void SetViewZoom(float height);
  void ShakeCamera(float power);
  engine::Vector3 GetTargetPosition() const;
  // Whether the picture is the follow camera's now: no focus shot and no blend towards one.
  bool IsFollowing() const;

  engine::Camera* mainCam() const { return mainCam_.get(); }
  // Seconds left of the current smooth view change.
  float viewChangeLeft() const { return viewDuration_ - viewElapsed_; }

  engine::Ref<engine::Transform> target;
  engine::Ref<VirtualCamera> followerVCamera;
  engine::Vector3 initOffset{0, 19, -13};

 private:
  engine::Ref<engine::Camera> mainCam_;
  engine::Vector3 fromOffset_{0}, toOffset_{0}, fromAim_{0}, toAim_{0};
  float viewDuration_ = 0;
  float viewElapsed_ = 0;
};

}  // namespace game
