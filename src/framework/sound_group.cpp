/*
 * Each change of volume or mute pushes the resulting effective volume to the output.
 */
#include "framework/sound_group.h"

#include <algorithm>
#include <cmath>

#include "framework/sound_output.h"

namespace framework {

void SoundGroup::SetVolume(float volume) {
  // NaN is caught first because clamp would pass it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  Apply();
}

void SoundGroup::SetMute(bool mute) {
  mute_ = mute;
  Apply();
}

void SoundGroup::Apply() { output_->SetGroupVolume(name_, effectiveVolume()); }

}  // namespace framework
