/*
 * Steers the follow virtual camera by writing its targets, offsets and distance scale. A view
 * change either writes the offsets at once or records a start and an end that Update eases
 * between. Elapsed time equal to the duration means no change is running.
 */
#include "game/input/camera_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/data/camera_view_table.h"
#include "game/input/camera_rig.h"
#include "game/input/virtual_camera.h"

namespace game {

void CameraFollower::Reflect(engine::FieldVisitor& v) {
  v.Field("followerVCamera", followerVCamera);
  v.Field("initOffset", initOffset);
}

void CameraFollower::Awake() {
  Instance = this;
  mainCam_ = gameObject().GetComponent<engine::Camera>();
}

void CameraFollower::OnDestroy() {
  // A newer follower may already have replaced this one in its own Awake; its registration must
  // survive.
  if (Instance == this) Instance = nullptr;
}

void CameraFollower::SetFollowTarget(engine::Transform& followTarget) {
  // Stored before the check, so GetTargetPosition works even without a follow camera.
  target = &followTarget;
  if (!followerVCamera) {
    engine::Log::Error("CameraFollower has no follow camera to follow '{0}' with.", followTarget.gameObject().name());
    return;
  }
  followerVCamera->follow = &followTarget;
  followerVCamera->lookAt = &followTarget;
  followerVCamera->gameObject().SetActive(true);
  if (mainCam_) mainCam_->SetOrthographic(false);
  SetCameraView(1, false);
}

void CameraFollower::SetCameraView(int viewId, bool smooth) {
  auto* table = GF::DataTable->GetDataTable<CameraViewTable>();
  const CameraViewTable* row = table ? table->GetDataRow(viewId) : nullptr;
  if (!row) return;
  // Kept as the lowest height SetViewZoom may use.
  initOffset = row->FollowOffset;
  SwitchCameraView(row->FollowOffset, row->AimOffset, smooth);
}

void CameraFollower::SwitchCameraView(const engine::Vector3& offset, const engine::Vector3& aimOffset, bool smooth) {
  if (!followerVCamera) return;
  if (!smooth) {
    followerVCamera->followOffset = offset;
    followerVCamera->trackedObjectOffset = aimOffset;
    // Equal times also stop an ease still running, which would otherwise overwrite these offsets.
    viewDuration_ = viewElapsed_ = 0;
    return;
  }
  // Starting from the current offsets lets a change interrupt another without a jump.
  fromOffset_ = followerVCamera->followOffset;
  fromAim_ = followerVCamera->trackedObjectOffset;
  toOffset_ = offset;
  toAim_ = aimOffset;
  // A move of 1.2 units takes 0.6 s; one of 5 units is capped at 1 s.
  viewDuration_ = std::clamp(0.5f * engine::Distance(fromOffset_, offset), 0.0f, 1.0f);
  viewElapsed_ = 0;
  // Update skips a zero duration, so an aim-only change has to be written at once.
  if (viewDuration_ <= 0) SwitchCameraView(offset, aimOffset, false);
}

float CameraFollower::WidthPull(const engine::Vector2& screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
  // A 750 x 1624 screen gives 1624 / 1334, about 1.22.
  return std::max(1.0f, kDesignAspect / (screenSize.x / screenSize.y));
}

bool CameraFollower::IsFollowing() const {
  if (!followerVCamera || !target || VirtualCamera::Current() != followerVCamera.get()) return false;
  const CameraRig* rig = gameObject().GetComponent<CameraRig>();
  return !rig || !rig->IsBlending();
}

void CameraFollower::Update() {
  if (!followerVCamera) return;
  // Set before the early return, so a resized screen counts between view changes too.
  followerVCamera->followDistanceScale = WidthPull(world().input().screenSize);
  if (viewElapsed_ >= viewDuration_) return;
  viewElapsed_ = std::min(viewDuration_, viewElapsed_ + world().time().deltaTime);
  float t = viewElapsed_ / viewDuration_;
  followerVCamera->followOffset = engine::Lerp(fromOffset_, toOffset_, t);
  followerVCamera->trackedObjectOffset = engine::Lerp(fromAim_, toAim_, t);
}

void CameraFollower::SetViewZoom(float height) {
  // With initOffset.y at 19, height 10 stays at 19, while 20 gives about 25.4.
  float y = std::max(initOffset.y, height * (1 + kZoomSlope));
  SwitchCameraView({0, y, -y}, {0, 0, 0}, true);
}

void CameraFollower::ShakeCamera(float power) {
  if (followerVCamera) followerVCamera->GenerateImpulse(power);
}

engine::Vector3 CameraFollower::GetTargetPosition() const { return target ? target->position() : engine::Vector3(0); }

}  // namespace game
