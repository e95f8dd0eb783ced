/*
 * Supplies the sphere's shape to the collider base, noting a shape change whenever the radius may
 * have changed.
 */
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

void SphereCollider::PlaceShape(const Matrix4x4& localToWorld, const Quaternion&, const Vector3& scale,
                                WorldShape& out) const {
  out.type = ShapeType::Sphere;
  out.center = out.p0 = out.p1 = Vector3(localToWorld * Vector4(center(), 1));
  // The radius stays non-negative for a negative radius_; 0.5 under scale (1, 2, 3) gives 1.5.
  out.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
