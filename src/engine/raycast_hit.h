#pragma once
// What a ray cast reports, and the layer masks queries filter with. Layer 2 is "Ignore
// Raycast": the default mask leaves it out, so objects put there (the tug-of-war rope) never
// block a ray unless the caller asks for them by mask. A hit is a plain value, not a handle: its
// collider pointer is good for the frame of the query, not to be kept.

#include "engine/math.h"

namespace engine {

class Collider;

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
};

}  // namespace engine
