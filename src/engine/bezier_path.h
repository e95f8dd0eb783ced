#pragma once
// BezierPath: a closed loop of cubic bezier segments through anchor points, the road the cars
// drive. Handles are made from the neighbouring anchors (a Catmull-Rom-like smoothing scaled
// by `roundness`), so a designer places only the anchors. The curve is flattened once into a
// polyline with cumulative lengths; every query works on that table, so asking for a point
// costs a binary search, not a curve evaluation. Distances wrap around the loop. The path is
// flat data in world space; it knows nothing of cars or stops.

#include <vector>

#include "engine/math.h"

namespace engine {

class BezierPath {
 public:
  BezierPath() = default;
  // Fewer than two anchors gives an empty path of length 0 whose points are the origin (or
  // the single anchor).
  explicit BezierPath(std::vector<Vector3> anchors, float roundness = 1.0f, int samplesPerSegment = 24);

  float length() const { return length_; }
  bool empty() const { return samples_.size() < 2; }
  // Any distance, wrapped into [0, length).
  float LoopDistance(float distance) const;
  Vector3 GetPointAtDistance(float distance) const;
  // Facing along the road at that distance (forward is the direction of travel, up is +y).
  Quaternion GetRotationAtDistance(float distance) const;
  Vector3 GetDirectionAtDistance(float distance) const;
  // The distance along the path of the path point nearest to `position`.
  float GetClosestDistanceAlongPath(const Vector3& position) const;

 private:
  struct Sample {
    Vector3 point;
    float distance;  // from the first anchor along the path
  };
  // The polyline segment holding `distance` (already wrapped) and the fraction along it.
  void Locate(float distance, std::size_t& index, float& t) const;

  std::vector<Sample> samples_;  // closed: the last sample repeats the first at distance length_
  Vector3 single_{0};
  float length_ = 0;
};

}  // namespace engine
