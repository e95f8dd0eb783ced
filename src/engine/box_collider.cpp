/*
 * Places a box in world space and notes a shape change whenever its size is set or its fields are
 * visited.
 */
#include "engine/box_collider.h"

#include "engine/field_visitor.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  NoteShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  v.Field("size", size_);
  NoteShapeChanged();
}

void BoxCollider::PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                             WorldShape& out) const {
  out.type = ShapeType::Box;
  out.center = Vector3(localToWorld * Vector4(center(), 1));
  out.axes = glm::mat3_cast(rotation);
  // A mirrored scale must not give negative extents: size 2 at scale -3 yields 3.
  out.halfExtents = glm::abs(size_ * scale) * 0.5f;
}

}  // namespace engine
