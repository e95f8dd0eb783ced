#include "engine/closest_points.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kParallelEpsilon = 1e-9f;
}

void ClosestPointsOfSegments(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, Vector3& onA,
                             Vector3& onB) {
  Vector3 d1 = a1 - a0, d2 = b1 - b0, r = a0 - b0;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kParallelEpsilon && e <= kParallelEpsilon) {
    onA = a0;
    onB = b0;
    return;
  }
  if (a <= kParallelEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kParallelEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments: any s works; 0 keeps the result stable from step to step.
      s = denom > kParallelEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  onA = a0 + d1 * s;
  onB = b0 + d2 * t;
}

Vector3 ClosestPointInBox(const Vector3& p, const WorldShape& box) {
  Vector3 local = glm::transpose(box.axes) * (p - box.center);
  return box.center + box.axes * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

bool SegmentHitsLocalBox(const Vector3& a, const Vector3& b, const Vector3& halfExtents, float& entry) {
  Vector3 d = b - a;
  float tMin = 0, tMax = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallelEpsilon) {
      if (a[i] < -halfExtents[i] || a[i] > halfExtents[i]) return false;
      continue;
    }
    float t1 = (-halfExtents[i] - a[i]) / d[i];
    float t2 = (halfExtents[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  entry = tMin;
  return true;
}

SegmentBoxProximity ClosestPointsOfSegmentAndBox(const Vector3& a, const Vector3& b, const WorldShape& box) {
  glm::mat3 toLocal = glm::transpose(box.axes);
  Vector3 la = toLocal * (a - box.center), lb = toLocal * (b - box.center);
  const Vector3& h = box.halfExtents;
  SegmentBoxProximity out;
  float entry = 0;
  if (SegmentHitsLocalBox(la, lb, h, entry)) {
    out.intersects = true;
    out.onSegment = out.onBox = a + (b - a) * entry;
    return out;
  }
  // Outside the box the nearest pair joins an end of the segment to the box, or the segment
  // to one of the box's twelve edges: a face-interior nearest point with an inner segment
  // point means the segment runs parallel to that face, so an end or an edge ties with it.
  Vector3 bestSeg = la, bestBox = glm::clamp(la, -h, h);
  float best = glm::distance2(bestSeg, bestBox);
  auto consider = [&](const Vector3& s, const Vector3& q) {
    float d = glm::distance2(s, q);
    if (d < best) {
      best = d;
      bestSeg = s;
      bestBox = q;
    }
  };
  consider(lb, glm::clamp(lb, -h, h));
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      Vector3 e0(0), e1(0);
      e0[axis] = -h[axis];
      e1[axis] = h[axis];
      e0[u] = e1[u] = (corner & 1) ? h[u] : -h[u];
      e0[v] = e1[v] = (corner & 2) ? h[v] : -h[v];
      Vector3 onSeg, onEdge;
      ClosestPointsOfSegments(la, lb, e0, e1, onSeg, onEdge);
      consider(onSeg, onEdge);
    }
  }
  out.distanceSq = best;
  out.onSegment = box.center + box.axes * bestSeg;
  out.onBox = box.center + box.axes * bestBox;
  return out;
}

}  // namespace engine
