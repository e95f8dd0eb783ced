/*
 * Fills in the fields each shape type uses and leaves the rest at their defaults; Box stores the
 * axes unchecked.
 */
#include "engine/collision_shapes.h"

namespace engine {

WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& axes, const Vector3& halfExtents) {
  WorldShape s;
  s.type = ShapeType::Box;
  s.center = center;
  s.axes = axes;
  s.halfExtents = halfExtents;
  return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape s;
  s.type = ShapeType::Sphere;
  // bounds() reads the segment, not center, for round shapes, so both ends must be set.
  s.center = s.p0 = s.p1 = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& p0, const Vector3& p1, float radius) {
  WorldShape s;
  s.type = ShapeType::Capsule;
  s.center = (p0 + p1) * 0.5f;
  s.p0 = p0;
  s.p1 = p1;
  s.radius = radius;
  return s;
}

}  // namespace engine
