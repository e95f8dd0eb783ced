#pragma once
// A ray against one placed shape: the nearest point where it enters the shape within the
// distance given. A ray that starts inside a shape does not hit it, as ray casts in component
// engines do: they look for surfaces in front of the origin.

#include "engine/collision_shapes.h"

namespace engine {

struct RayShapeHit {
  float distance = 0;
  Vector3 normal{0};
};

// `direction` is of unit length.
bool RayHitsShape(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& shape,
                  RayShapeHit& hit);

// The broad-phase cut: could the ray reach the box within `maxDistance`? `inverseDirection`
// is 1 / direction per axis (infinite along axes the ray does not move on).
bool RayHitsAabb(const Vector3& origin, const Vector3& inverseDirection, float maxDistance, const Aabb& box);

}  // namespace engine
