#pragma once
// AudioClip: a finished sound as mono 16-bit samples at the one rate the game mixes at. A clip
// that loops was made so that its last sample runs on into its first. It holds samples only:
// making them is the Synthesizer's work and playing them the AudioMixer's.

#include <cstdint>
#include <vector>

namespace engine::audio {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::vector<std::int16_t> samples;
  bool loops = false;

  float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace engine::audio
