/*
 * Turns sound names into asset addresses and plays them through the sound manager, and passes
 * vibrations to a replaceable function. The throttled PlayEffect keeps the last play time of each
 * name in one table shared by all callers.
 */
#include "game/world/sound_extension.h"

#include <map>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/sound_manager.h"
#include "game/boot/gf.h"
#include "game/util/asset_path.h"

namespace game::SoundExtension {

namespace {

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, float, std::less<>>& PlayTimes() {
  static std::map<std::string, float, std::less<>> times;
  return times;
}

void LogVibration(int milliseconds) { engine::Log::Info("Vibrate {0} ms", milliseconds); }

std::function<void(int)>& Vibrator() {
  static std::function<void(int)> vibrator = LogVibration;
  return vibrator;
}

// Real seconds, so that the throttle also holds while the game is paused.
float Now() {
  engine::World* world = engine::World::Current();
  return world ? world->time().unscaledTime : 0.0f;
}

}  // namespace

// The view points into one shared buffer, so it holds only until the next call.
std::string_view SoundAddress(std::string_view name) {
  static std::string address;
  AssetPath::WriteSoundPath(address, name);
  return address;
}

int PlaySound(std::string_view name, std::string_view group, const engine::Vector3& worldPos, bool isLoop) {
  if (!GF::Sound) return 0;
  framework::PlaySoundParams params;
  params.loop = isLoop;
  params.priority = 0;
  params.worldPosition = worldPos;
  return GF::Sound->PlaySound(SoundAddress(name), group, params);
}

int PlayEffect(std::string_view name, bool isLoop) {
  return PlaySound(name, framework::SoundManager::kSoundGroup, {0, 0, 0}, isLoop);
}

// With an interval of 0.2, a play at 10.0 skips a call at 10.1 and allows one at 10.3. A skipped
// call leaves the stored time alone, so steady calls cannot silence a sound for good.
int PlayEffect(std::string_view name, float interval) {
  float now = Now();
  auto& times = PlayTimes();
  auto it = times.find(name);
  if (it == times.end()) {
    times.emplace(std::string(name), now);
  } else if (now - it->second < interval) {
    return 0;
  } else {
    it->second = now;
  }
  return PlayEffect(name, false);
}

void PlayVibrate(int time) {
  framework::SoundGroup* group = GF::Sound ? GF::Sound->GetSoundGroup(framework::SoundManager::kVibrateGroup) : nullptr;
  // Only a muted group stops the vibration; a missing manager or group does not.
  if (group && group->mute()) return;
  if (Vibrator()) Vibrator()(time);
}

// An empty function brings back the logging default.
void SetVibrator(std::function<void(int)> vibrator) { Vibrator() = vibrator ? std::move(vibrator) : LogVibration; }

void ResetPlayTimes() { PlayTimes().clear(); }

}  // namespace game::SoundExtension
