#pragma once
// The bridge from the engine's math and placed shapes to Bullet's: vector and rotation
// conversions, and a Bullet shape (with its placement) for a placed collider shape. Only the
// rigid-body side of the physics includes Bullet.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/collision_shapes.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Where a Bullet shape made from `shape` sits in the world (Bullet's capsules stand along y).
btTransform PlacementOf(const WorldShape& shape);
// A Bullet shape of the same form and size as `shape`, to be placed at PlacementOf(shape).
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& shape);
// Whether two placed shapes differ only by where they are, so a Bullet copy can simply move.
bool SameForm(const WorldShape& a, const WorldShape& b);

}  // namespace engine
