/*
 * Planes are sums and differences of the matrix's rows; dividing each by its normal's length lets
 * distances be compared with a ball's radius.
 */
#include "render/frustum.h"

namespace render {

Frustum::Frustum(const engine::Matrix4x4& m) {
  engine::Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  engine::Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  engine::Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  engine::Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (engine::Vector4& plane : planes_) {
    float length = glm::length(engine::Vector3(plane));
    if (length > 0) plane /= length;
  }
}

bool Frustum::IntersectsSphere(const engine::Vector3& centre, float radius) const {
  for (const engine::Vector4& plane : planes_) {
    // A ball centred 3 units outside a plane fails with radius 2 but passes with 4.
    if (glm::dot(engine::Vector3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

}  // namespace render
