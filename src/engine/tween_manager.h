#pragma once
// TweenManager: makes every tween of the world and advances the running ones once per frame,
// on game time or, for unscaled tweens, on real time. A tween made during a frame first moves
// on the next frame's update, so it starts from the moment it was made. Tweens of a transform
// are known by that transform (Kill / IsTweening); others by the target they are given. The
// manager does not decide what a tween does with its object; the tween kinds do.

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/tween_handle.h"
#include "engine/tween_shake.h"

namespace engine {

class Object;
class RectTransform;
class Transform;
class World;

class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(float deltaTime, float unscaledDeltaTime);

  // --- transforms (world position, local position, local scale) ---
  TweenHandle Move(Transform& transform, const Vector3& to, float duration);
  TweenHandle MoveX(Transform& transform, float to, float duration);
  TweenHandle MoveY(Transform& transform, float to, float duration);
  TweenHandle MoveZ(Transform& transform, float to, float duration);
  TweenHandle LocalMove(Transform& transform, const Vector3& to, float duration);
  TweenHandle LocalMoveX(Transform& transform, float to, float duration);
  TweenHandle LocalMoveY(Transform& transform, float to, float duration);
  TweenHandle LocalMoveZ(Transform& transform, float to, float duration);
  TweenHandle Scale(Transform& transform, float to, float duration);
  TweenHandle Scale(Transform& transform, const Vector3& to, float duration);
  TweenHandle ScaleX(Transform& transform, float to, float duration);
  TweenHandle ScaleY(Transform& transform, float to, float duration);
  TweenHandle ScaleZ(Transform& transform, float to, float duration);
  TweenHandle Rotate(Transform& transform, const Quaternion& to, float duration);
  TweenHandle Rotate(Transform& transform, const Vector3& eulerDegrees, float duration);
  TweenHandle LocalRotate(Transform& transform, const Quaternion& to, float duration);
  TweenHandle LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration);
  // `jumps` hops to the world position `to`, each rising `height` along world up.
  TweenHandle Jump(Transform& transform, const Vector3& to, float height, int jumps, float duration);
  // From the current world position through `points`, at an even pace.
  TweenHandle Path(Transform& transform, std::span<const Vector3> points, float duration);
  TweenHandle Path(Transform& transform, std::initializer_list<Vector3> points, float duration) {
    return Path(transform, std::span<const Vector3>(points.begin(), points.size()), duration);
  }
  TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
  TweenHandle ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
  TweenHandle ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
  TweenHandle ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);

  // --- UI rectangles (anchored position) ---
  TweenHandle AnchorPos(RectTransform& rect, const Vector2& to, float duration);
  TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
  TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);

  // --- any value, through a getter and a setter; give it a target to guard what they capture ---
  TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& to,
                 float duration);
  TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& to,
                 float duration);
  TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to, float duration);

  SequenceHandle Sequence();

  // Ends every running tween known by `target` (not the tweens inside sequences, which end
  // with their sequence); returns how many.
  int Kill(const Object& target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const Object& target) const;

 private:
  template <class T>
  TweenHandle Add(std::shared_ptr<T> tween, const Object* target);
  TweenHandle Shake(Transform& transform, ShakeChannel channel, float duration, const ShakeSettings& settings);
  template <class T>
  TweenHandle Value(std::function<T()> getter, std::function<void(T)> setter, const T& to, float duration);

  World* world_;
  // Every tween made here; ended ones, and those placed in sequences, leave at the next update.
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
