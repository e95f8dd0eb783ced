#pragma once
// Oscillator: one waveform at a changing frequency, a sample at a time. Square and saw are
// band-limited at their jumps (polyBLEP), so high notes do not alias into harsh overtones;
// noise is white and comes from its own seeded generator, so a sound renders the same every
// time. It does not shape loudness; the envelope does.

#include <cstdint>

#include "engine/audio/sound_recipe.h"

namespace engine::audio {

class Oscillator {
 public:
  Oscillator(Waveform waveform, std::uint32_t noiseSeed);

  // The next sample (−1 … 1) at `frequency` Hz.
  float Next(float frequency);

 private:
  float Noise();

  Waveform waveform_;
  float phase_ = 0;
  std::uint32_t noiseState_;
};

}  // namespace engine::audio
