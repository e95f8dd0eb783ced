#pragma once
// The world-space shapes the physics queries work on: an axis-aligned box for the broad phase,
// and the three collider shapes (oriented box, sphere, capsule) already placed, rotated and
// scaled. They are plain values, recomputed when a collider's transform moves; they know
// nothing of components, of the grid or of Bullet.

#include <cstdint>

#include "engine/math.h"

namespace engine {

struct Aabb {
  Vector3 min{0};
  Vector3 max{0};

  // All six compares at once, without early outs: the broad phase runs this on every candidate,
  // and one well-predicted branch on the result beats six unpredictable ones.
  bool Overlaps(const Aabb& o) const {
    return (min.x <= o.max.x) & (max.x >= o.min.x) & (min.y <= o.max.y) & (max.y >= o.min.y) & (min.z <= o.max.z) &
           (max.z >= o.min.z);
  }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 extents() const { return (max - min) * 0.5f; }
  Aabb Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule };

struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  Vector3 center{0};       // box and sphere centre; the middle of a capsule's segment
  glm::mat3 axes{1};       // box: its own axes in world space, orthonormal columns
  Vector3 halfExtents{0};  // box
  Vector3 p0{0};           // capsule: the segment the radius sweeps (p0 == p1 for a sphere)
  Vector3 p1{0};
  float radius = 0;  // sphere and capsule

  static WorldShape Box(const Vector3& center, const glm::mat3& axes, const Vector3& halfExtents);
  static WorldShape Sphere(const Vector3& center, float radius);
  static WorldShape Capsule(const Vector3& p0, const Vector3& p1, float radius);

  // Inline: the step computes this for every collider that moved.
  Aabb bounds() const {
    if (type == ShapeType::Box) {
      // The box's reach along each world axis is the sum of its axes' projections.
      Vector3 reach =
          glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
      return {center - reach, center + reach};
    }
    Vector3 r(radius);
    return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
  }
  // Spheres are capsules whose segment is a point; the narrow phase treats them alike.
  bool isRound() const { return type != ShapeType::Box; }
};

}  // namespace engine
