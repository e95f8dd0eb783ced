#pragma once
// RotateTween: turns a transform to a rotation (world or local) along the shorter arc. A
// rotation given as Euler angles is turned into its quaternion first, so a tween never spins
// more than half a turn; relative tweens turn by the rotation from where they start.

#include "engine/math.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace engine {

class RotateTween final : public Tween {
 public:
  RotateTween(Transform& transform, const Quaternion& end, float duration, bool local);

 private:
  bool IsAlive() const override { return static_cast<bool>(transform_); }
  void Begin() override;
  void Apply(float eased) override;

  Ref<Transform> transform_;
  Quaternion start_{1, 0, 0, 0};
  Quaternion end_;
  bool local_;
};

}  // namespace engine
