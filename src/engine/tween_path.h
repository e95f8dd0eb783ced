#pragma once
// PathTween: walks a transform's world position from where it is along straight lines through
// a list of points, at an even pace over the polyline's length (the eased progress is a
// fraction of that length). A path without length just places the object on its last point.
// Corners stay sharp: no curve is fitted through the points, and the object is not turned.

#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/recycling_allocator.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace engine {

class PathTween final : public Tween {
 public:
  PathTween(Transform& transform, std::span<const Vector3> points, float duration);

 private:
  bool IsAlive() const override { return static_cast<bool>(transform_); }
  void Begin() override;
  void Apply(float eased) override;

  Ref<Transform> transform_;
  template <class T>
  using List = std::vector<T, RecyclingAllocator<T>>;

  List<Vector3> points_;    // the start position, then the given points
  List<float> distances_;   // polyline length up to each point
  std::size_t cursor_ = 0;  // the segment last walked: the next lookup starts there
};

}  // namespace engine
