/*
 * Tests a ray against spheres, capsules and oriented boxes, and more cheaply against axis-aligned
 * boxes. RayHitsShape picks the routine from the shape's type; each one writes distance and
 * outward normal only when it returns true. One sphere solver serves both whole spheres and the
 * round ends of capsules, and it needs a unit direction because its quadratic takes the leading
 * coefficient as one.
 */
#include "engine/ray_tests.h"

#include <cmath>

namespace engine {

namespace {

// Entry distance of the ray into a sphere, when the origin is outside it.
bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius, float& t) {
  Vector3 m = origin - center;
  float b = glm::dot(m, direction);
  float c = glm::dot(m, m) - radius * radius;
  // Past this line c > 0 and b <= 0, so the smaller root below cannot be negative.
  if (c <= 0 || b > 0) return false;
  float discriminant = b * b - c;
  if (discriminant < 0) return false;
  // From 5 units away, aimed at the centre of a sphere of radius 1: b = -5, c = 24, so t = 5 - 1 =
  // 4.
  t = -b - std::sqrt(discriminant);
  return true;
}

bool RayHitsSphere(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& s,
                   RayShapeHit& hit) {
  float t = 0;
  if (!RaySphere(origin, direction, s.center, s.radius, t) || t > maxDistance) return false;
  hit.distance = t;
  hit.normal = Normalized(origin + direction * t - s.center);
  return true;
}

// The capsule is the union of its round ends and the cylinder between them; from outside, the
// first entry into the union is the first entry into any part (the cylinder's flat ends lie
// inside the round ones, so only its side needs testing).
bool RayHitsCapsule(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& s,
                    RayShapeHit& hit) {
  Vector3 axis = s.p1 - s.p0;
  float length = glm::length(axis);
  if (length < 1e-6f) return RayHitsSphere(origin, direction, maxDistance, WorldShape::Sphere(s.center, s.radius), hit);
  axis /= length;
  Vector3 m = origin - s.p0;
  float along = std::clamp(glm::dot(m, axis), 0.0f, length);
  // Clamping `along` to the segment makes this the distance to the nearest axis point, so origins
  // inside the round ends are rejected too.
  if (glm::distance2(origin, s.p0 + axis * along) <= s.radius * s.radius) return false;

  float best = INFINITY;
  Vector3 bestNormal(0);
  for (const Vector3* end : {&s.p0, &s.p1}) {
    float t = 0;
    if (RaySphere(origin, direction, *end, s.radius, t) && t < best) {
      best = t;
      bestNormal = Normalized(origin + direction * t - *end);
    }
  }
  Vector3 dPerp = direction - axis * glm::dot(direction, axis);
  Vector3 mPerp = m - axis * glm::dot(m, axis);
  float a = glm::dot(dPerp, dPerp);
  // Nearly parallel to the axis, the side equation would divide by almost zero; the ends alone
  // decide then.
  if (a > 1e-9f) {
    float b = glm::dot(mPerp, dPerp);
    float c = glm::dot(mPerp, mPerp) - s.radius * s.radius;
    float discriminant = b * b - a * c;
    if (discriminant >= 0) {
      float t = (-b - std::sqrt(discriminant)) / a;
      float at = glm::dot(m + direction * t, axis);
      // The equation describes an endless cylinder, so an entry counts only between the ends. An
      // origin beyond an end but within the radius gives a negative t and is left to the spheres.
      if (t >= 0 && at >= 0 && at <= length && t < best) {
        best = t;
        bestNormal = Normalized(origin + direction * t - (s.p0 + axis * at));
      }
    }
  }
  if (best == INFINITY || best > maxDistance) return false;
  hit.distance = best;
  hit.normal = bestNormal;
  return true;
}

bool RayHitsBox(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& s,
                RayShapeHit& hit) {
  glm::mat3 toLocal = glm::transpose(s.axes);
  Vector3 o = toLocal * (origin - s.center), d = toLocal * direction;
  const Vector3& h = s.halfExtents;
  float tEnter = -INFINITY, tExit = INFINITY;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The slab entered last is the face hit. With half extent 1, origin x = -5 and direction +x,
    // the x slab spans 4 to 6: distance 4, normal towards -x.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // A negative entry means the origin is inside the box or the box lies behind it.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
  hit.distance = tEnter;
  hit.normal = s.axes[enterAxis] * (d[enterAxis] > 0 ? -1.0f : 1.0f);
  return true;
}

}  // namespace

bool RayHitsShape(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& shape,
                  RayShapeHit& hit) {
  switch (shape.type) {
    case ShapeType::Box:
      return RayHitsBox(origin, direction, maxDistance, shape, hit);
    case ShapeType::Sphere:
      return RayHitsSphere(origin, direction, maxDistance, shape, hit);
    case ShapeType::Capsule:
      return RayHitsCapsule(origin, direction, maxDistance, shape, hit);
  }
  return false;
}

bool RayHitsAabb(const Vector3& origin, const Vector3& inverseDirection, float maxDistance, const Aabb& box) {
  // Starting at 0 lets an origin inside the box pass, since the shape within may still lie ahead.
  float tMin = 0, tMax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // Infinity times a zero offset would be NaN, so such an axis only checks that the origin lies
    // within the slab.
    if (std::isinf(inverseDirection[i])) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - origin[i]) * inverseDirection[i];
    float t2 = (box.max[i] - origin[i]) * inverseDirection[i];
    tMin = std::max(tMin, std::min(t1, t2));
    tMax = std::min(tMax, std::max(t1, t2));
    if (tMin > tMax) return false;
  }
  return true;
}

}  // namespace engine
