/*
 * Splits a placed collider shape into the two things Bullet wants: a shape with form and size, and
 * a transform that puts it in the world. MakeBulletShape and PlacementOf must therefore be given
 * the same shape. SameForm compares sizes but not position or rotation, so a match means a new
 * placement is enough.
 */
#include "engine/bullet_shapes.h"

#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {

// Bullet rounds convex shapes by a margin kept inside their size; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;

float SegmentLength(const WorldShape& s) { return glm::length(s.p1 - s.p0); }

}  // namespace

btTransform PlacementOf(const WorldShape& shape) {
  switch (shape.type) {
    case ShapeType::Box:
      return ToBullet(shape.center, glm::quat_cast(shape.axes));
    case ShapeType::Sphere:
      return ToBullet(shape.center, kIdentity);
    case ShapeType::Capsule: {
      Vector3 axis = Normalized(shape.p1 - shape.p0);
      // A capsule whose ends coincide has no direction to turn towards, so it stays unrotated.
      Quaternion rotation = axis == vec3::zero ? kIdentity : glm::rotation(vec3::up, axis);
      return ToBullet(shape.center, rotation);
    }
  }
  return btTransform::getIdentity();
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& shape) {
  switch (shape.type) {
    case ShapeType::Box: {
      const Vector3& h = shape.halfExtents;
      auto box = std::make_unique<btBoxShape>(ToBullet(h));
      // Half extents of 0.5 keep the margin of 0.04, while a thinnest half extent of 0.02 brings
      // it down to 0.01.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ShapeType::Capsule: {
      float length = SegmentLength(shape);
      if (length < 1e-5f) return std::make_unique<btSphereShape>(shape.radius);
      // Bullet measures a capsule's height between the centres of its end balls, so the radius is
      // not added.
      return std::make_unique<btCapsuleShape>(shape.radius, length);
    }
  }
  return std::make_unique<btEmptyShape>();
}

bool SameForm(const WorldShape& a, const WorldShape& b) {
  constexpr float kTolerance = 1e-5f;
  if (a.type != b.type) return false;
  if (a.type == ShapeType::Box)
    return glm::all(glm::lessThan(glm::abs(a.halfExtents - b.halfExtents), Vector3(kTolerance)));
  return std::fabs(a.radius - b.radius) < kTolerance && std::fabs(SegmentLength(a) - SegmentLength(b)) < kTolerance;
}

}  // namespace engine
