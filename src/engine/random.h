#pragma once
// The one seeded generator behind all gameplay randomness, so that a run with the same seed
// plays the same. The distributions are our own, not the standard library's, so the numbers
// are the same on every platform.

#include <cstdint>
#include <random>

#include "engine/math.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }

  // Uniform in [0, 1).
  float value() { return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f); }
  // Uniform float in [min, max].
  float Range(float min, float max) { return min + (max - min) * value(); }
  // Uniform int in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  bool Chance(float probability) { return value() < probability; }
  // A point inside the unit circle / sphere, uniform over its area / volume.
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();

  std::mt19937& generator() { return gen_; }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
