#pragma once
// BoxCollider: a box of `size` around `center`, turning and scaling with its object. Trigger
// zones are mostly these. It does not shear: a box under a rotated, unevenly scaled parent is
// taken as the box its own axes span.

#include "engine/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size) : size_(size) {}

  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

  void Reflect(FieldVisitor& v) override;

 protected:
  void PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                  WorldShape& out) const override;

 private:
  Vector3 size_{1};
};

}  // namespace engine
