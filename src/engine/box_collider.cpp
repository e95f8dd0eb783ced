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

WorldShape BoxCollider::PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation,
                                   const Vector3& scale) const {
  Vector3 center(localToWorld * Vector4(this->center(), 1));
  return WorldShape::Box(center, glm::mat3_cast(rotation), glm::abs(size_ * scale) * 0.5f);
}

}  // namespace engine
