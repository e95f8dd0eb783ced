/*
 * Shows or hides the joystick's graphic to match the player's setting, once after a short delay
 * and then on each setting event.
 */
#include "game/input/my_joystick_toggle.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/sound_manager.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/ui/setting_dialog_joystick_event.h"

namespace game {

void MyJoystickToggle::Start() {
  // An object already assigned wins over the built-in joystick's ring.
  if (!joystickUI && GF::BuiltinView) {
    if (auto& ring = GF::BuiltinView->Joystick().ring)
      joystickUI = engine::Ref<engine::GameObject>(&ring->gameObject());
  }
  // The listener captures this, so its token is kept for removal in OnDestroy.
  listener_ = SettingDialogJoystickEvent.Add([this](bool isShow) { ShowJoystickUI(isShow); });
  firstCheck_ = world().scheduler().DelayedCall(
      kFirstCheckDelay, [this] { ShowJoystickUI(JoystickSettingOn()); }, this);
}

void MyJoystickToggle::OnDestroy() {
  SettingDialogJoystickEvent.Remove(listener_);
  firstCheck_.Cancel();
}

void MyJoystickToggle::ShowJoystickUI(bool isShow) {
  if (joystickUI) joystickUI->SetActive(isShow);
}

bool MyJoystickToggle::JoystickSettingOn() {
  framework::SoundGroup* group = GF::Sound->GetSoundGroup(framework::SoundManager::kJoystickGroup);
  // The setting is stored as a sound group's mute flag; a missing group counts as on.
  return !group || !group->mute();
}

void MyJoystickToggle::Reflect(engine::FieldVisitor& v) { v.Field("joystickUI", joystickUI); }

}  // namespace game
