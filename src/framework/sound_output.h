#pragma once
// The sound manager's output seam, under the framework's names (the seam itself is the
// engine's, engine/audio/sound_output.h, so that a platform's output needs no framework), and
// LoggingSoundOutput, the output of headless runs: it accepts every request and logs it at
// debug level.

#include <string_view>

#include "engine/audio/sound_output.h"

namespace framework {

using engine::audio::SoundOutput;
using engine::audio::SoundPlayRequest;

class LoggingSoundOutput final : public SoundOutput {
 public:
  void Play(const SoundPlayRequest& request) override;
  void Stop(int serialId) override;
  void StopAll() override;
  void SetGroupVolume(std::string_view groupName, float effectiveVolume) override;
};

}  // namespace framework
