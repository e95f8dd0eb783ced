/*
 * Captures the starting rotation in Begin, then slerps from it to the end in local or world space.
 */
#include "engine/tween_rotate.h"

namespace engine {

RotateTween::RotateTween(Transform& transform, const Quaternion& end, float duration, bool local)
    : Tween(duration), transform_(&transform), end_(glm::normalize(end)), local_(local) {}

void RotateTween::Begin() {
  start_ = local_ ? transform_->localRotation() : transform_->rotation();
  // A relative end_ is an offset until here and absolute afterwards; multiplying on the right
  // turns about the start's own axes.
  if (relative()) end_ = glm::normalize(start_ * end_);
  if (glm::dot(start_, end_) < 0) end_ = -end_;
}

void RotateTween::Apply(float eased) {
  // Overshooting curves carry the turn past its end and back.
  Quaternion q = glm::normalize(glm::slerp(start_, end_, eased));
  if (local_) {
    transform_->SetLocalRotation(q);
  } else {
    transform_->SetRotation(q);
  }
}

}  // namespace engine
