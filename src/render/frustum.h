#pragma once
// Frustum: the six planes of what a camera sees, taken from its view-projection matrix, for
// culling by bounding balls. A ball that only grazes a corner region may pass: culling errs on
// the side of drawing.

#include <array>

#include "engine/math.h"

namespace render {

class Frustum {
 public:
  explicit Frustum(const engine::Matrix4x4& viewProjection);
  bool IntersectsSphere(const engine::Vector3& centre, float radius) const;

 private:
  std::array<engine::Vector4, 6> planes_;  // xyz normal pointing inward, w offset
};

}  // namespace render
