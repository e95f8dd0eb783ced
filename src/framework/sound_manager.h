#pragma once
// SoundManager: the four sound groups the game knows ("Music", "Sound", "Vibrate", "Joystick")
// and the play requests made in them. A request gets a serial id and goes to the SoundOutput
// with its group's volume applied; the manager itself decodes, mixes and plays nothing. A
// request for a group that does not exist is refused with a warning (serial id 0).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound_group.h"
#include "framework/sound_output.h"

namespace framework {

struct PlaySoundParams {
  bool loop = false;
  float volume = 1;
  int priority = 0;
  engine::Vector3 worldPosition{0, 0, 0};
};

class SoundManager {
 public:
  static constexpr std::string_view kMusicGroup = "Music";
  static constexpr std::string_view kSoundGroup = "Sound";
  static constexpr std::string_view kVibrateGroup = "Vibrate";
  static constexpr std::string_view kJoystickGroup = "Joystick";

  // Without an output the manager logs its requests (LoggingSoundOutput).
  explicit SoundManager(std::unique_ptr<SoundOutput> output = nullptr);

  // Null when there is no group of that name.
  SoundGroup* GetSoundGroup(std::string_view name);
  bool HasSoundGroup(std::string_view name) const;
  const std::vector<std::unique_ptr<SoundGroup>>& soundGroups() const { return groups_; }

  int PlaySound(std::string_view assetAddress, std::string_view groupName, const PlaySoundParams& params = {});
  void StopSound(int serialId);
  void StopAllSounds();

 private:
  const SoundGroup* Find(std::string_view name) const;

  std::unique_ptr<SoundOutput> output_;
  std::vector<std::unique_ptr<SoundGroup>> groups_;
  int nextSerialId_ = 1;
  SoundPlayRequest request_;
};

}  // namespace framework
