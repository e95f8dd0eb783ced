#pragma once
// ShakeTween: jitters a transform's local position or local scale around where it was when the
// shake started, and puts it back there exactly at the end. The shake is a zigzag through
// `vibrato` points per second: each swings roughly opposite to the one before, off by up to
// `randomness` degrees (0 gives a straight back-and-forth, 180 any direction), at `strength`
// per axis, fading to nothing over the shake with `fadeOut`. The points are drawn from the
// world's seeded generator, so a run with the same seed shakes the same. Rotation is never
// shaken; the game has no use for it.

#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace engine {

enum class ShakeChannel { LocalPosition, Scale };

struct ShakeSettings {
  Vector3 strength{1};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
};

class ShakeTween final : public Tween {
 public:
  ShakeTween(Transform& transform, ShakeChannel channel, const ShakeSettings& settings, float duration, Random& random);

 private:
  bool IsAlive() const override { return static_cast<bool>(transform_); }
  void Begin() override;
  void Apply(float eased) override;
  void Write(const Vector3& value);

  Ref<Transform> transform_;
  ShakeChannel channel_;
  ShakeSettings settings_;
  Random* random_;
  Vector3 start_{0};
  std::vector<Vector3> offsets_;  // the zigzag, from zero back to zero
};

}  // namespace engine
