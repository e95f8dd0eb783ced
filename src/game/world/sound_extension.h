#pragma once
// SoundExtension: how the game plays interface sounds and vibrates. Effects play in the "Sound"
// group at the world origin; the throttled form skips a sound played again too soon (coin
// pickups arrive in bursts). Vibration obeys the "Vibrate" group's mute flag, which is the
// player's vibration setting. It mixes nothing and owns no sounds: the sound manager does.

#include <functional>
#include <string_view>

#include "engine/math.h"

namespace game::SoundExtension {

// The sound's serial id, or 0 when nothing was asked of the sound manager.
int PlayEffect(std::string_view name, bool isLoop = false);
// Not looping; skipped (0) when the same name played less than `interval` seconds ago.
int PlayEffect(std::string_view name, float interval);
int PlaySound(std::string_view name, std::string_view group, const engine::Vector3& worldPos, bool isLoop);
// The sound's asset address, in one buffer every call rewrites: valid until the next call, which
// is all a play request needs (the sound manager keeps its own copy).
std::string_view SoundAddress(std::string_view name);
// Vibrates for `time` milliseconds unless vibration is switched off.
void PlayVibrate(int time);

// What makes the device vibrate. A desktop has no vibrator, so the default writes a log line.
void SetVibrator(std::function<void(int milliseconds)> vibrator);
// Forgets when each sound last played (a restarted framework starts its clock again).
void ResetPlayTimes();

}  // namespace game::SoundExtension
