/*
 * Turns raw draws of the generator into bounded integers and into points, redrawing until a point
 * fits, so the number of draws a call uses can vary.
 */
#include "engine/random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply and shift instead of modulo: a draw of 0x80000000 for Range(0, 10) gives 5.
  return min + static_cast<int>((static_cast<std::uint64_t>(gen_()) * span) >> 32);
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float len2 = glm::dot(p, p);
    // Too short to normalise accurately, so draw again.
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

}  // namespace engine
