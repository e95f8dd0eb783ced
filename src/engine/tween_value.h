#pragma once
// ValueTween: a tween that blends one value (float, Vector2, Vector3 or Color) from where it is
// when the tween starts to an end value, reading and writing it through an accessor: a member of
// an engine object (a transform's position or scale, a rect's anchored position), or a
// getter / setter pair. Vector tweens may be limited to some axes, leaving the others free for
// other code. Rotations, jumps, shakes and paths are tweens of their own.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

// Axis masks of vector tweens.
inline constexpr unsigned kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

// Unclamped blends: eased progress overshoots for Back and Elastic.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) {
  return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}

// A value of an engine object, read with Getter and written with Setter (member functions).
template <class Owner, class T, auto Getter, auto Setter>
class MemberAccess {
 public:
  explicit MemberAccess(Owner& owner) : owner_(&owner) {}
  T Get() const { return (owner_.get()->*Getter)(); }
  void Set(const T& value) const { (owner_.get()->*Setter)(value); }
  bool Alive() const { return static_cast<bool>(owner_); }

 private:
  Ref<Owner> owner_;
};

// A value reached through functions; the tween's target guards whatever they capture.
template <class T>
class FunctionAccess {
 public:
  FunctionAccess(std::function<T()> getter, std::function<void(T)> setter)
      : getter_(std::move(getter)), setter_(std::move(setter)) {}
  T Get() const { return getter_ ? getter_() : T{}; }
  void Set(const T& value) const {
    if (setter_) setter_(value);
  }
  bool Alive() const { return true; }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
};

template <class T, class Access>
class ValueTween final : public Tween {
 public:
  ValueTween(Access access, const T& end, float duration, unsigned axes = kAllAxes)
      : Tween(duration), access_(std::move(access)), end_(end), axes_(axes) {}

 private:
  static constexpr bool kHasAxes = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>;

  bool IsAlive() const override { return access_.Alive(); }
  void Begin() override {
    start_ = access_.Get();
    if (relative()) end_ = Offset(start_, end_);
  }
  void Apply(float eased) override {
    T value = Interpolate(start_, end_, eased);
    if constexpr (kHasAxes) {
      if (axes_ != kAllAxes) value = KeepFreeAxes(access_.Get(), value);
    }
    access_.Set(value);
  }
  static T Offset(const T& start, const T& by) {
    if constexpr (std::is_same_v<T, Color>) {
      return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
    } else {
      return start + by;
    }
  }
  T KeepFreeAxes(T current, const T& tweened) const {
    for (int i = 0; i < T::length(); ++i) {
      if (axes_ & (1u << i)) current[i] = tweened[i];
    }
    return current;
  }

  Access access_;
  T start_{};
  T end_;
  unsigned axes_;
};

}  // namespace engine
