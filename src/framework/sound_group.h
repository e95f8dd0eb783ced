#pragma once
// SoundGroup: a named channel of sounds with its own volume (0 to 1) and mute flag. The game
// uses the flags of some groups as switches for things that make no sound (vibration, the
// on-screen joystick), so a group is meaningful even when nothing plays in it. The group does
// not store its settings; the game keeps them in the settings store.

#include <string>

#include "framework/sound_output.h"

namespace framework {

class SoundGroup {
 public:
  SoundGroup(std::string name, SoundOutput& output) : name_(std::move(name)), output_(&output) {}

  const std::string& name() const { return name_; }
  float volume() const { return volume_; }
  // Clamped to 0 … 1.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // What sounds of the group play at: 0 when muted.
  float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

 private:
  void Apply();

  std::string name_;
  SoundOutput* output_;
  float volume_ = 1;
  bool mute_ = false;
};

}  // namespace framework
