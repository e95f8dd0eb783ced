#include "engine/narrow_phase.h"

#include <cmath>

#include "engine/closest_points.h"

namespace engine {

namespace {

bool RoundsOverlap(const WorldShape& a, const WorldShape& b) {
  Vector3 onA, onB;
  ClosestPointsOfSegments(a.p0, a.p1, b.p0, b.p1, onA, onB);
  float reach = a.radius + b.radius;
  return glm::distance2(onA, onB) <= reach * reach;
}

bool CapsuleOverlapsBox(const WorldShape& capsule, const WorldShape& box) {
  glm::mat3 toLocal = glm::transpose(box.axes);
  Vector3 a = toLocal * (capsule.p0 - box.center), b = toLocal * (capsule.p1 - box.center);
  const Vector3& h = box.halfExtents;
  float r = capsule.radius, entry = 0;
  // A capsule lying along one of the box's axes (an upright walker in a zone turned about y, the
  // common case): the gap along that axis and the gap across it add up exactly.
  Vector3 d = glm::abs(b - a);
  float tolerance = 1e-6f * (d.x + d.y + d.z);
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    if (d[u] > tolerance || d[v] > tolerance) continue;
    float along = std::max({0.0f, std::min(a[axis], b[axis]) - h[axis], -h[axis] - std::max(a[axis], b[axis])});
    float acrossU = std::max(0.0f, std::fabs(a[u]) - h[u]);
    float acrossV = std::max(0.0f, std::fabs(a[v]) - h[v]);
    return along * along + acrossU * acrossU + acrossV * acrossV <= r * r;
  }
  // Otherwise most pairs are settled by two slab tests: clear of the box grown by the radius, or
  // an axis that runs through the box itself.
  if (!SegmentHitsLocalBox(a, b, h + Vector3(r), entry)) return false;
  if (SegmentHitsLocalBox(a, b, h, entry)) return true;
  SegmentBoxProximity near = ClosestPointsOfSegmentAndBox(capsule.p0, capsule.p1, box);
  return near.intersects || near.distanceSq <= r * r;
}

bool RoundOverlapsBox(const WorldShape& round, const WorldShape& box) {
  if (round.type == ShapeType::Sphere) {
    return glm::distance2(round.center, ClosestPointInBox(round.center, box)) <= round.radius * round.radius;
  }
  return CapsuleOverlapsBox(round, box);
}

// Separating-axis test over the boxes' face normals and the nine edge cross products.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Nearly parallel edges make cross-product axes degenerate; the epsilon keeps them harmless.
  constexpr float kEpsilon = 1e-6f;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
    }
  }
  Vector3 d = b.center - a.center;
  Vector3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

// A normal for two points that coincide: any direction separates them, up is the one a
// walking capsule prefers.
Vector3 DirectionOr(const Vector3& v, float length, const Vector3& fallback) {
  return length > 1e-6f ? v / length : fallback;
}

bool CapsuleRoundContact(const Vector3& p0, const Vector3& p1, float radius, const WorldShape& other, Contact& out) {
  Vector3 onCapsule, onOther;
  ClosestPointsOfSegments(p0, p1, other.p0, other.p1, onCapsule, onOther);
  Vector3 gap = onCapsule - onOther;
  float reach = radius + other.radius;
  float distanceSq = glm::dot(gap, gap);
  if (distanceSq >= reach * reach) return false;
  float distance = std::sqrt(distanceSq);
  out.normal = DirectionOr(gap, distance, vec3::up);
  out.depth = reach - distance;
  out.point = onOther + out.normal * other.radius;
  out.surfaceNormal = out.normal;
  return true;
}

// Of the faces the box point lies on, the one that faces most upwards.
Vector3 BoxFaceAt(const WorldShape& box, const Vector3& point, const Vector3& fallback) {
  constexpr float kOnFace = 1e-3f;
  Vector3 local = glm::transpose(box.axes) * (point - box.center);
  Vector3 best = fallback;
  bool found = false;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(local[axis]) < box.halfExtents[axis] - kOnFace) continue;
    Vector3 face = box.axes[axis] * (local[axis] > 0 ? 1.0f : -1.0f);
    if (!found || face.y > best.y) best = face;
    found = true;
  }
  return best;
}

// The capsule's axis is inside the box: push it out through the face that needs the least travel.
void DeepBoxContact(const Vector3& p0, const Vector3& p1, float radius, const WorldShape& box, Contact& out) {
  glm::mat3 toLocal = glm::transpose(box.axes);
  Vector3 a = toLocal * (p0 - box.center), b = toLocal * (p1 - box.center);
  out.depth = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    float low = std::min(a[axis], b[axis]), high = std::max(a[axis], b[axis]);
    float outPositive = box.halfExtents[axis] - low + radius;
    float outNegative = high + box.halfExtents[axis] + radius;
    if (outPositive < out.depth) {
      out.depth = outPositive;
      out.normal = box.axes[axis];
    }
    if (outNegative < out.depth) {
      out.depth = outNegative;
      out.normal = -box.axes[axis];
    }
  }
  out.surfaceNormal = out.normal;
  out.point = ClosestPointInBox((p0 + p1) * 0.5f, box);
}

bool CapsuleBoxContact(const Vector3& p0, const Vector3& p1, float radius, const WorldShape& box, Contact& out) {
  SegmentBoxProximity near = ClosestPointsOfSegmentAndBox(p0, p1, box);
  if (!near.intersects && near.distanceSq >= radius * radius) return false;
  float distance = near.intersects ? 0.0f : std::sqrt(near.distanceSq);
  if (distance <= 1e-6f) {
    DeepBoxContact(p0, p1, radius, box, out);
    return true;
  }
  out.normal = (near.onSegment - near.onBox) / distance;
  out.depth = radius - distance;
  out.point = near.onBox;
  out.surfaceNormal = BoxFaceAt(box, near.onBox, out.normal);
  return true;
}

}  // namespace

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.isRound() && b.isRound()) return RoundsOverlap(a, b);
  if (a.isRound()) return RoundOverlapsBox(a, b);
  if (b.isRound()) return RoundOverlapsBox(b, a);
  return BoxesOverlap(a, b);
}

bool CapsuleContact(const Vector3& p0, const Vector3& p1, float radius, const WorldShape& other, Contact& out) {
  if (other.isRound()) return CapsuleRoundContact(p0, p1, radius, other, out);
  return CapsuleBoxContact(p0, p1, radius, other, out);
}

}  // namespace engine
