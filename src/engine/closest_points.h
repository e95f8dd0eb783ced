#pragma once
// Closest-point helpers between points, segments and oriented boxes: the exact distances the
// narrow phase and the character controller are built from. Boxes are solid: a segment that
// passes through one is reported as intersecting rather than given a distance.

#include "engine/collision_shapes.h"

namespace engine {

// Closest points between segments a0-a1 and b0-b1 (either may be a point).
void ClosestPointsOfSegments(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, Vector3& onA,
                             Vector3& onB);

Vector3 ClosestPointInBox(const Vector3& p, const WorldShape& box);

struct SegmentBoxProximity {
  bool intersects = false;  // the segment passes through the box
  float distanceSq = 0;     // when it does not: the squared gap
  Vector3 onSegment{0};     // the closest points (inside the box when intersecting)
  Vector3 onBox{0};
};

SegmentBoxProximity ClosestPointsOfSegmentAndBox(const Vector3& a, const Vector3& b, const WorldShape& box);

// Does the segment a-b, in the box's own frame, pass through the box of these half extents?
// `entry` gets the segment fraction where it first does.
bool SegmentHitsLocalBox(const Vector3& a, const Vector3& b, const Vector3& halfExtents, float& entry);

}  // namespace engine
