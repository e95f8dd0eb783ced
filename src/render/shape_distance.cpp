/*
 * Closed-form signed distances, each function pure and free of shared state. Most measure the
 * distance to a bare skeleton (a point, inner box, segment or arc line) and then subtract a radius
 * or half width, which is what rounds or thickens the shape. The polygon has no such thickness and
 * takes its sign from a crossing count instead.
 */
#include "render/shape_distance.h"

#include <algorithm>
#include <cmath>

namespace render::shape {

float Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundedBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius) {
  // Measured from the inner box, halfSize less radius. With half size 10, radius 2 and p 13 to the
  // right, q.x is 5 and the result 5 - 2 = 3.
  const Vector2 q = glm::abs(p - centre) - halfSize + radius;
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
  const Vector2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A segment of no length would divide by zero; t = 0 makes it a circle round a.
  const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t)) - radius;
}

float Polygon(Vector2 p, std::span<const Vector2> points) {
  // Too few points to enclose anything: a huge distance lets a union ignore it.
  if (points.size() < 3) return 1e9f;
  // The nearest edge gives the distance; crossings of a ray along +x give the side.
  float nearest = glm::dot(p - points[0], p - points[0]);
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 edge = points[j] - points[i];
    const Vector2 w = p - points[i];
    const Vector2 closest = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::dot(closest, closest));
    const bool above = p.y >= points[i].y, aboveNext = p.y < points[j].y;
    const bool crossesRight = edge.x * w.y > edge.y * w.x;
    // Comparing with >= at one end and < at the other counts a vertex level with p once, not
    // twice.
    if (above == aboveNext && above == crossesRight) inside = !inside;
  }
  return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

float Arc(Vector2 p, Vector2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth) {
  const Vector2 d = p - centre;
  // Adding 720 keeps fmod's operand positive: 350 to 10 degrees gives 380, so a span of 20.
  const float span = std::fmod(toDegrees - fromDegrees + 720.0f, 360.0f);
  const float at = std::fmod(glm::degrees(std::atan2(d.y, d.x)) - fromDegrees + 720.0f, 360.0f);
  if (at <= span) return std::abs(glm::length(d) - radius) - halfWidth;
  auto end = [&](float degrees) {
    const float r = glm::radians(degrees);
    return glm::length(d - radius * Vector2(std::cos(r), std::sin(r)));
  };
  return std::min(end(fromDegrees), end(toDegrees)) - halfWidth;
}

float Stripe(Vector2 p, float offset, float slope, float halfWidth) {
  // Distance across the slanted band, measured square to it.
  return std::abs(p.x - offset - slope * p.y) / std::sqrt(1 + slope * slope) - halfWidth;
}

}  // namespace render::shape
