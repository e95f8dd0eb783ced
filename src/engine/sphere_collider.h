#pragma once
// SphereCollider: a ball of `radius` around `center`. Under uneven scale it takes the largest
// axis, so the ball always covers what it stands for; it never becomes an ellipsoid.

#include "engine/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Reflect(FieldVisitor& v) override;

 protected:
  void PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                  WorldShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
