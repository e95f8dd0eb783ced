/*
 * Each setter and Reflect store the new values and mark the shape changed; Collider::Place later
 * has PlaceShape turn them into a world-space capsule.
 */
#include "engine/capsule_collider.h"

#include <cmath>

#include "engine/field_visitor.h"
#include "engine/log.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction)
    : radius_(radius), height_(height), direction_(direction) {
  CheckDirection();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  NoteShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  NoteShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  CheckDirection();
  NoteShapeChanged();
}

// PlaceShape indexes vectors with direction_, so the constructor, SetDirection and Reflect each
// run this check after writing it.
void CapsuleCollider::CheckDirection() {
  if (direction_ >= 0 && direction_ <= 2) return;
  Log::Error("CapsuleCollider: direction {0} is not 0 (x), 1 (y) or 2 (z); using 1.", direction_);
  direction_ = 1;
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
  CheckDirection();
  NoteShapeChanged();
}

void CapsuleCollider::PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                                 WorldShape& out) const {
  Vector3 localAxis(0);
  localAxis[direction_] = 1;
  // With direction 1 the cross axes are 2 and 0: scale (2, 3, 1) gives across = 2, so radius 0.5
  // becomes 1 and height 2 becomes 6.
  float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  PlaceCapsule(Vector3(localToWorld * Vector4(center(), 1)), rotation * localAxis, std::fabs(radius_) * across,
               std::fabs(height_) * scale[direction_], out);
}

}  // namespace engine
