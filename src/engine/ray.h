#pragma once
// Ray: an origin and a unit direction, as cameras hand them out for picking. Casting it into
// the world is the physics system's.

#include "engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
