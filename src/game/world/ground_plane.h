#pragma once
// GroundPlane: the level's floor is the plane y = 0. A point is put on the floor by dropping its
// height; a direction along the floor also has to keep a length of 1, and a vertical one has no
// floor direction at all, so the caller names the direction to use then.

#include "engine/math.h"

namespace game::GroundPlane {

// `position` at floor height.
inline engine::Vector3 Point(engine::Vector3 position) {
  position.y = 0;
  return position;
}

// `direction` laid flat and of length 1; `fallback` when it points straight up or down.
inline engine::Vector3 Direction(engine::Vector3 direction, const engine::Vector3& fallback) {
  direction.y = 0;
  return glm::length(direction) > 1e-5f ? glm::normalize(direction) : fallback;
}

}  // namespace game::GroundPlane
