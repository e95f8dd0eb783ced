/*
 * Shakes a position or scale along a zigzag of offsets drawn once per start. Begin captures the
 * resting value and fills the table; Apply only blends between neighbouring entries, so Begin must
 * have run first.
 */
#include "engine/tween_shake.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShakeTween::ShakeTween(Transform& transform, ShakeChannel channel, const ShakeSettings& settings, float duration,
                       Random& random)
    : Tween(duration), transform_(&transform), channel_(channel), settings_(settings), random_(&random) {
  // A shake's vibrato is a rate: only linear time keeps it.
  SetEase(Ease::Linear);
}

void ShakeTween::Begin() {
  start_ = channel_ == ShakeChannel::Scale ? transform_->localScale() : transform_->localPosition();
  // At least two swings, so there is an inner point to move to. 10 per second over 0.5 s gives 5
  // swings and 6 points, the first and last staying zero.
  int swings = std::max(2, static_cast<int>(std::lround(settings_.vibrato * duration())));
  float randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
  offsets_.assign(static_cast<std::size_t>(swings) + 1, Vector3(0));
  Vector3 direction = random_->onUnitSphere();
  for (int i = 1; i < swings; ++i) {
    if (i > 1) {
      // The axis is perpendicular to the direction, so the swing turns by the whole angle.
      Vector3 axis = Normalized(glm::cross(direction, random_->onUnitSphere()));
      float turn = 180 + random_->Range(-randomness, randomness);
      direction = glm::length2(axis) > 0 ? Normalized(AngleAxis(turn, axis) * direction) : -direction;
    }
    // With 5 swings the inner points keep 0.8, 0.6, 0.4 and 0.2 of the strength.
    float fade = settings_.fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
    offsets_[static_cast<std::size_t>(i)] = direction * settings_.strength * fade;
  }
}

void ShakeTween::Apply(float eased) {
  // At the ends, and wherever an overshooting curve leaves the zigzag, the object rests.
  if (eased <= 0 || eased >= 1) {
    Write(start_);
    return;
  }
  // With 6 points, 0.5 gives 2.5: halfway between points 2 and 3. Since eased is below 1 here,
  // index + 1 stays inside the table.
  float segment = eased * static_cast<float>(offsets_.size() - 1);
  auto index = static_cast<std::size_t>(segment);
  float along = segment - static_cast<float>(index);
  Write(start_ + offsets_[index] + (offsets_[index + 1] - offsets_[index]) * along);
}

void ShakeTween::Write(const Vector3& value) {
  if (channel_ == ShakeChannel::Scale) {
    transform_->SetLocalScale(value);
  } else {
    transform_->SetLocalPosition(value);
  }
}

}  // namespace engine
