/*
 * Measures the polyline when the walk begins, then turns eased progress into a distance and finds
 * its segment from the cached cursor. Begin must run before Apply, which reads the last distance.
 */
#include "engine/tween_path.h"

#include <algorithm>

namespace engine {

PathTween::PathTween(Transform& transform, std::span<const Vector3> points, float duration)
    : Tween(duration), transform_(&transform) {
  // The first slot waits for the start position, known only when the walk begins.
  points_.reserve(points.size() + 1);
  points_.push_back(Vector3(0));
  points_.insert(points_.end(), points.begin(), points.end());
}

void PathTween::Begin() {
  points_.front() = transform_->position();
  distances_.assign(points_.size(), 0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    distances_[i] = distances_[i - 1] + Distance(points_[i - 1], points_[i]);
  }
}

void PathTween::Apply(float eased) {
  float total = distances_.back();
  if (points_.size() < 2 || total <= 0) {
    transform_->SetPosition(points_.back());
    return;
  }
  // Clamping keeps overshooting eases on the path. With distances 0, 3, 7 and progress 0.5,
  // `along` is 3.5: segment 1, an eighth of the way.
  float along = std::clamp(eased, 0.0f, 1.0f) * total;
  std::size_t last = points_.size() - 2;
  cursor_ = std::min(cursor_, last);
  while (cursor_ > 0 && along < distances_[cursor_]) --cursor_;
  while (cursor_ < last && along > distances_[cursor_ + 1]) ++cursor_;
  float length = distances_[cursor_ + 1] - distances_[cursor_];
  // A segment has no length when the start equals the first point, for instance; t = 1 avoids
  // dividing by zero.
  float t = length > 0 ? (along - distances_[cursor_]) / length : 1.0f;
  transform_->SetPosition(points_[cursor_] + (points_[cursor_ + 1] - points_[cursor_]) * t);
}

}  // namespace engine
