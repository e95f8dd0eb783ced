#pragma once
// CapsuleCollider: a segment swept by a ball, `height` long from end to end, lying along one of
// its object's axes (`direction`: 0 = x, 1 = y, 2 = z). A capsule shorter than its width is a
// ball. Under uneven scale the radius takes the larger of the two cross axes.

#include "engine/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1);

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);

  void Reflect(FieldVisitor& v) override;

 protected:
  void PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                  WorldShape& out) const override;

 private:
  // Bad data falls back to standing upright.
  void CheckDirection();

  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A capsule of this radius and height (end to end) along the unit `axis` around `center`, all
// in world units: shared with the character controller, inline for its moves.
inline void PlaceCapsule(const Vector3& center, const Vector3& axis, float radius, float height, WorldShape& out) {
  float half = std::max(0.0f, height * 0.5f - radius);
  out.type = ShapeType::Capsule;
  out.center = center;
  out.p0 = center - axis * half;
  out.p1 = center + axis * half;
  out.radius = radius;
}

}  // namespace engine
