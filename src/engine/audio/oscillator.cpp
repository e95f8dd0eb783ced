/*
 * Produces one sample per call by advancing a phase that stays in 0 to 1 and shaping it by
 * waveform, while noise ignores the phase and steps its own generator.
 */
#include "engine/audio/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

namespace {

// The correction that rounds off a jump of the waveform at phase 0, `step` being the phase
// advance of one sample.
float PolyBlep(float phase, float step) {
  // With a step of 0 neither branch is taken, so nothing is divided by zero.
  if (phase < step) {
    float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, std::uint32_t noiseSeed)
    : waveform_(waveform), noiseState_(noiseSeed == 0 ? 0x9e3779b9u : noiseSeed) {}

float Oscillator::Noise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

float Oscillator::Next(float frequency) {
  // A step of at most 0.5 means one subtraction is enough to wrap the phase.
  float step = std::clamp(frequency / AudioClip::kSampleRate, 0.0f, 0.5f);
  float p = phase_;
  phase_ += step;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  switch (waveform_) {
    case Waveform::Sine:
      return std::sin(2.0f * std::numbers::pi_v<float> * p);
    case Waveform::Triangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Waveform::Saw:
      return 2.0f * p - 1.0f - PolyBlep(p, step);
    case Waveform::Square: {
      // The square also jumps at phase 0.5; shifting by half a turn puts that jump at 0, where
      // PolyBlep expects it.
      float half = p + 0.5f;
      if (half >= 1.0f) half -= 1.0f;
      return (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(half, step);
    }
    case Waveform::Noise:
      return Noise();
  }
  return 0;
}

}  // namespace engine::audio
