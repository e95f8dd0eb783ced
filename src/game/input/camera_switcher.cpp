/*
 * Runs two separate sequences, the focus shot and the level-switch fade. A focus poses and
 * activates the focus camera, and deactivating it, by timer or by FocusReset, ends the shot. A
 * switch puts a dark sheet before the camera, whose alpha LateUpdate drives while two delayed
 * calls run the callback and clear up. The sheet's existence is what marks a switch as running.
 */
#include "game/input/camera_switcher.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/world.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/input/virtual_camera.h"

namespace game {

void CameraSwitcher::Reflect(engine::FieldVisitor& v) {
  v.Field("focusCam", focusCam);
  v.Field("camPositionOffset", camPositionOffset);
  v.Field("camRotationAngle", camRotationAngle);
  v.Field("camWaitTime", camWaitTime);
  v.Field("transTime", transTime);
}

void CameraSwitcher::FocusUnlockPoint(engine::Transform& camLookPoint, float moreDelay) {
  // With the default times and no extra delay, the return comes 1 + 0.6 = 1.6 s after the call.
  FocusUnlockPoint(camLookPoint, camLookPoint.position() + camPositionOffset, camRotationAngle, camWaitTime + moreDelay,
                   false);
}

void CameraSwitcher::FocusUnlockPoint(engine::Transform& camLookPoint, const engine::Vector3& camPos,
                                      const engine::Vector3& camRot, float waitTime, bool retrunBack) {
  if (!focusCam) {
    engine::Log::Error("CameraSwitcher has no focus camera.");
    return;
  }
  // The shot is placed by the explicit pose below, so an earlier follow target is dropped.
  focusCam->follow.reset();
  focusCam->lookAt = &camLookPoint;
  focusCam->transform().SetPositionAndRotation(camPos, engine::Euler(camRot));
  // Reactivating moves it to the front of the cameras of its priority.
  focusCam->gameObject().SetActive(false);
  focusCam->gameObject().SetActive(true);
  // No return is scheduled on this path, and waitTime goes unused.
  if (retrunBack) return;
  // Every focus schedules its own return; the first to come ends all of them.
  world().scheduler().DelayedCall(
      transTime + waitTime, [this] { EndFocus(); }, this, true);
}

void CameraSwitcher::FocusReset() {
  engine::Log::Info("CameraSwitcher FocusReset");
  EndFocus();
}

// The camera's active flag is the only record of a focus, so there is no second state to keep in
// step.
bool CameraSwitcher::IsFocusing() const { return focusCam && focusCam->gameObject().activeSelf(); }

void CameraSwitcher::EndFocus() {
  if (focusCam) focusCam->gameObject().SetActive(false);
}

void CameraSwitcher::SwitchLevel(std::function<void()> callback) {
  // Removes the sheet of a switch still running before a new one is built.
  EndSwitch();
  BuildOverlay();
  switchElapsed_ = 0;
  engine::Scheduler& scheduler = world().scheduler();
  scheduler.DelayedCall(
      kSwitchCallbackSeconds,
      [callback = std::move(callback)] {
        // Runs at 1 s, when the sheet has been opaque since 0.5 s. Hiding the joystick afterwards
        // overrides a callback that showed it.
        if (callback) callback();
        ShowJoystick(false);
      },
      this, true);
  scheduler.DelayedCall(
      kSwitchEndSeconds,
      [this] {
        EndSwitch();
        ShowJoystick(true);
      },
      this, true);
}

void CameraSwitcher::BuildOverlay() {
  // A dark sheet just beyond the near plane, wide enough to cover any screen shape.
  engine::GameObject* sheet = world().CreateGameObject("SwitchLevel", &gameObject());
  auto* cam = gameObject().GetComponent<engine::Camera>();
  float distance = cam ? cam->nearClipPlane() + 0.05f : 0.35f;
  sheet->transform().SetLocalPosition({0, 0, distance});
  sheet->transform().SetLocalRotation(engine::kIdentity);
  // Scaling with the distance keeps the sheet's apparent size the same for any near plane.
  sheet->transform().SetLocalScale(engine::Vector3(distance * 8));
  engine::Material material;
  // Alpha starts at 0 so the sheet does not flash before LateUpdate fades it in.
  material.color = {0.07f, 0.08f, 0.12f, 0};
  material.unlit = true;
  overlay_ = sheet->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Quad, material);
  switchLevelObject_ = sheet;
}

void CameraSwitcher::LateUpdate() {
  if (!overlay_) return;
  switchElapsed_ += world().time().unscaledDeltaTime;
  float fadeIn = switchElapsed_ / kFadeSeconds;
  float fadeOut = (kSwitchEndSeconds - switchElapsed_) / kFadeSeconds;
  // The smaller ramp wins: 0.25 s gives 0.5, 1 s is clamped to 1, and 2.75 s gives 0.5 again.
  overlay_->material().color.a = std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f);
}

void CameraSwitcher::EndSwitch() {
  if (switchLevelObject_) world().Destroy(switchLevelObject_.get());
  // Clearing both references makes a repeated call harmless and stops LateUpdate's fade.
  switchLevelObject_.reset();
  overlay_.reset();
}

void CameraSwitcher::OnDestroy() { EndSwitch(); }

void CameraSwitcher::ShowJoystick(bool show) {
  // A switch ended by the level's teardown may come after the root has gone.
  if (GF::BuiltinView) GF::BuiltinView->Joystick().gameObject().SetActive(show);
}

}  // namespace game
