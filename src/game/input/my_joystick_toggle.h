#pragma once
// MyJoystickToggle: shows or hides the joystick's visual by the player's setting, which is kept
// as the mute flag of the "Joystick" sound group. It looks 2 s after it starts, and follows the
// settings dialog's joystick switch at once. Hiding the visual leaves the stick working; it does
// not change the setting itself.

#include <string_view>

#include "engine/field_visitor.h"
#include "engine/object.h"
#include "engine/scheduler.h"
#include "game/input/multicast_event.h"
#include "game/ui/ui_form_base.h"

namespace engine {
class GameObject;
}

namespace game {

class MyJoystickToggle : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "MyJoystickToggle";
  static constexpr float kFirstCheckDelay = 2.0f;

  // The visual to show or hide; the built-in view's joystick ring when not authored.
  engine::Ref<engine::GameObject> joystickUI;

  void ShowJoystickUI(bool isShow);

  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  // Shown unless the "Joystick" group is muted; a missing group is the default setting.
  static bool JoystickSettingOn();

  MulticastEvent<bool>::Token listener_ = 0;
  engine::DelayedCallHandle firstCheck_;
};

}  // namespace game
