/*
 * Filters a voice one sample at a time: SetCutoff turns cutoff and resonance into coefficients,
 * and Process applies them to two state values carried from call to call.
 */
#include "engine/audio/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

void StateVariableFilter::SetCutoff(float cutoff, float resonance) {
  // At 0.45 of the sample rate the tangent below gets 0.45 pi, short of its pole at half pi.
  float limited = std::clamp(cutoff, 10.0f, 0.45f * AudioClip::kSampleRate);
  float g = std::tan(std::numbers::pi_v<float> * limited / AudioClip::kSampleRate);
  k_ = 1.0f / std::max(resonance, 0.1f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float StateVariableFilter::Process(float input) {
  if (type_ == FilterType::None) return input;
  float v3 = input - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (type_) {
    case FilterType::LowPass:
      return v2;
    case FilterType::BandPass:
      return v1;
    case FilterType::HighPass:
      return input - k_ * v1 - v2;
    case FilterType::None:
      break;
  }
  return input;
}

}  // namespace engine::audio
