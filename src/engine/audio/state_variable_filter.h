#pragma once
// StateVariableFilter: a two-pole resonant filter (the trapezoidal state-variable form) that
// stays stable while its cutoff moves every sample, which is what sweeps and whooshes need.
// One instance filters one voice; it keeps no buffer.

#include "engine/audio/sound_recipe.h"

namespace engine::audio {

class StateVariableFilter {
 public:
  explicit StateVariableFilter(FilterType type) : type_(type) {}

  // Cutoff in Hz (kept below the top of the audible band), resonance as Q (0.5 is soft).
  void SetCutoff(float cutoff, float resonance);
  float Process(float input);

 private:
  FilterType type_;
  float k_ = 1.414f;
  float a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace engine::audio
