#pragma once
// CameraSwitcher: on the main camera. Cuts to a focus camera that looks at a facility for a
// short while (a new unlock, a room upgrade, a shop) and lets the rig glide back, and plays the
// full-screen fade used when the level changes or a mini-game is entered, hiding the joystick
// while the screen is dark. Waits run on real time, so a paused game still gets its focus back.
//
// It does not decide what to focus on; facilities and shops call it.

#include <functional>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class VirtualCamera;

class CameraSwitcher : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraSwitcher";
  // The transition: the screen is dark after kFadeSeconds, the callback runs at
  // kSwitchCallbackSeconds, and the overlay is gone at kSwitchEndSeconds.
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kSwitchCallbackSeconds = 1;
  static constexpr float kSwitchEndSeconds = 3;

  void LateUpdate() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // The standard focus: from the look point raised by `camPositionOffset`, for `camWaitTime`
  // plus `moreDelay` seconds once the glide there is done.
  void FocusUnlockPoint(engine::Transform& camLookPoint, float moreDelay = 0);
  // A focus from an explicit pose; kept until FocusReset() when `retrunBack` is true.
  void FocusUnlockPoint(engine::Transform& camLookPoint, const engine::Vector3& camPos, const engine::Vector3& camRot,
                        float waitTime, bool retrunBack);
  void FocusReset();
  void SwitchLevel(std::function<void()> callback);

  bool IsFocusing() const;
  bool IsSwitchingLevel() const { return switchLevelObject_ != nullptr; }

  engine::Ref<VirtualCamera> focusCam;
  engine::Vector3 camPositionOffset{12, 27, -20};
  engine::Vector3 camRotationAngle{45.216f, -30.964f, 0};
  float camWaitTime = 0.6f;
  float transTime = 1;

 private:
  void EndFocus();
  void BuildOverlay();
  void EndSwitch();
  static void ShowJoystick(bool show);

  engine::Ref<engine::GameObject> switchLevelObject_;
  engine::Ref<engine::MeshRenderer> overlay_;
  float switchElapsed_ = 0;
};

}  // namespace game
