#pragma once
// JumpTween: moves a transform's world position to a target in `jumps` hops, each an arc that
// rises `height` above the straight line along world up. The eased progress drives both the
// travel and the hops, so an easing curve paces the whole jump; the object lands exactly on the
// target. The arc is drawn, not simulated: nothing on the way is hit.

#include "engine/math.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace engine {

class JumpTween final : public Tween {
 public:
  JumpTween(Transform& transform, const Vector3& end, float height, int jumps, float duration);

 private:
  bool IsAlive() const override { return static_cast<bool>(transform_); }
  void Begin() override;
  void Apply(float eased) override;

  Ref<Transform> transform_;
  Vector3 start_{0};
  Vector3 end_;
  float height_;
  int jumps_;
};

}  // namespace engine
