#include "engine/sphere_collider.h"

#include <cmath>

#include "engine/field_visitor.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  NoteShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  v.Field("radius", radius_);
  NoteShapeChanged();
}

WorldShape SphereCollider::PlaceShape(const Matrix4x4& localToWorld, const Quaternion&, const Vector3& scale) const {
  Vector3 center(localToWorld * Vector4(this->center(), 1));
  float largest = std::max({scale.x, scale.y, scale.z});
  return WorldShape::Sphere(center, std::fabs(radius_) * largest);
}

}  // namespace engine
