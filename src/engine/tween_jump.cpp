/*
 * Moves a transform along a straight line and adds a parabola per hop, both driven by the same
 * eased progress.
 */
#include "engine/tween_jump.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Transform& transform, const Vector3& end, float height, int jumps, float duration)
    : Tween(duration), transform_(&transform), end_(end), height_(height), jumps_(std::max(jumps, 1)) {}

void JumpTween::Begin() {
  start_ = transform_->position();
  if (relative()) end_ += start_;
}

void JumpTween::Apply(float eased) {
  Vector3 p = start_ + (end_ - start_) * eased;
  float phase = eased * static_cast<float>(jumps_);
  // At 2 jumps, eased 0.25 gives phase 0.5 and the full height. Overshoot beyond either end stays
  // on the line.
  if (phase > 0 && phase < static_cast<float>(jumps_)) {
    float hop = phase - std::floor(phase);
    // A parabola through both feet of the hop, peaking at its middle.
    p += vec3::up * (height_ * 4 * hop * (1 - hop));
  }
  transform_->SetPosition(p);
}

}  // namespace engine
