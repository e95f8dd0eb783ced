#pragma once
// SoundOutput: the seam between the sound manager and whatever makes sound. The desktop
// implements it with SDL audio (platform/sdl/sdl_sound_output.h); headless runs keep the
// framework's LoggingSoundOutput. The manager has already applied group volume and mute to the
// volume it passes, and tells the output when a group's effective volume changes so that
// playing sounds follow. It lives with the engine's audio so that an output needs no framework.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine::audio {

struct SoundPlayRequest {
  int serialId = 0;
  std::string assetAddress;
  std::string groupName;
  bool loop = false;
  // The sound's own volume times its group's; 0 in a muted group.
  float volume = 1;
  // The sound's own volume alone, for an output that applies the group's volume itself and so
  // can bring back a sound that started in a muted group.
  float soundVolume = 1;
  int priority = 0;
  engine::Vector3 worldPosition{0, 0, 0};
};

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(const SoundPlayRequest& request) = 0;
  virtual void Stop(int serialId) = 0;
  virtual void StopAll() = 0;
  virtual void SetGroupVolume(std::string_view groupName, float effectiveVolume) = 0;
};

}  // namespace engine::audio
