#pragma once
// The settings dialog's joystick event: raised with the new setting when the player switches
// the on-screen joystick on or off in the settings dialog. It stands on its own so the joystick
// toggle can listen before the dialog's class exists in the build; the dialog raises it.

#include "game/input/multicast_event.h"

namespace game {

inline MulticastEvent<bool> SettingDialogJoystickEvent;

}  // namespace game
