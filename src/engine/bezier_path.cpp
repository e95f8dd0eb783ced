/*
 * Flattens a closed curve into points that carry their running distance, then answers queries from
 * that table. The constructor fills it once. Point and direction queries wrap the distance with
 * LoopDistance before Locate finds the segment, while the closest-point query scans all segments.
 * With fewer than two anchors the table stays empty and the queries return fixed fallbacks.
 */
#include "engine/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vector3 Cubic(const Vector3& p0, const Vector3& c0, const Vector3& c1, const Vector3& p1, float t) {
  float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * c0 + 3 * u * t * t * c1 + t * t * t * p1;
}

}  // namespace

BezierPath::BezierPath(std::vector<Vector3> anchors, float roundness, int samplesPerSegment) {
  if (anchors.size() == 1) single_ = anchors[0];
  if (anchors.size() < 2) return;
  const std::size_t n = anchors.size();
  samplesPerSegment = std::max(samplesPerSegment, 1);
  // One starting point plus n segments of samples: 4 anchors at 24 samples each give 97.
  samples_.reserve(n * samplesPerSegment + 1);
  // Each anchor's handles lie along the line from its previous to its next anchor; roundness 1
  // is the Catmull-Rom spline through the anchors, 0 a polygon with sharp corners.
  auto tangent = [&](std::size_t i) { return (anchors[(i + 1) % n] - anchors[(i + n - 1) % n]) * (roundness / 6.0f); };
  float total = 0;
  Vector3 previous = anchors[0];
  samples_.push_back({previous, 0});
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& p0 = anchors[i];
    const Vector3& p1 = anchors[(i + 1) % n];
    Vector3 c0 = p0 + tangent(i);
    // The next segment adds this same tangent at the shared anchor, so the curve passes through it
    // without a kink unless roundness is 0.
    Vector3 c1 = p1 - tangent((i + 1) % n);
    // Starts at 1 because the point at 0 is already stored as the end of the previous segment.
    for (int s = 1; s <= samplesPerSegment; ++s) {
      Vector3 p = Cubic(p0, c0, c1, p1, static_cast<float>(s) / samplesPerSegment);
      total += glm::length(p - previous);
      samples_.push_back({p, total});
      previous = p;
    }
  }
  length_ = total;
}

float BezierPath::LoopDistance(float distance) const {
  if (length_ <= 0) return 0;
  float d = std::fmod(distance, length_);
  // fmod keeps the sign of its input: on a path of length 10, -3 stays -3 and becomes 7 here.
  if (d < 0) d += length_;
  // fmod of a value a hair below a multiple of the length can round up to the length itself.
  return d >= length_ ? 0 : d;
}

void BezierPath::Locate(float distance, std::size_t& index, float& t) const {
  auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                [](float d, const Sample& s) { return d < s.distance; });
  // The clamp keeps both index and index + 1 inside the table. With samples at 0, 5 and 10,
  // distance 7 finds sample 2, so index is 1 and t is 0.4.
  index = std::clamp<std::size_t>(static_cast<std::size_t>(after - samples_.begin()), 1, samples_.size() - 1) - 1;
  float span = samples_[index + 1].distance - samples_[index].distance;
  t = span > 0 ? (distance - samples_[index].distance) / span : 0;
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
  if (empty()) return single_;
  std::size_t i;
  float t;
  Locate(LoopDistance(distance), i, t);
  return samples_[i].point + (samples_[i + 1].point - samples_[i].point) * t;
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
  if (empty()) return vec3::forward;
  std::size_t i;
  float t;
  Locate(LoopDistance(distance), i, t);
  Vector3 d = samples_[i + 1].point - samples_[i].point;
  float len = glm::length(d);
  // Coinciding samples have no direction, and dividing by their zero length would give NaN.
  return len > 0 ? d / len : vec3::forward;
}

Quaternion BezierPath::GetRotationAtDistance(float distance) const {
  return LookRotation(GetDirectionAtDistance(distance));
}

float BezierPath::GetClosestDistanceAlongPath(const Vector3& position) const {
  if (empty()) return 0;
  float best = std::numeric_limits<float>::max();
  float bestDistance = 0;
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    Vector3 a = samples_[i].point;
    Vector3 ab = samples_[i + 1].point - a;
    float len2 = glm::dot(ab, ab);
    // Projects the position onto the segment and holds it between the ends; a segment of no length
    // counts as its start.
    float t = len2 > 0 ? std::clamp(glm::dot(position - a, ab) / len2, 0.0f, 1.0f) : 0;
    Vector3 closest = a + ab * t;
    float d2 = glm::dot(position - closest, position - closest);
    if (d2 < best) {
      best = d2;
      bestDistance = samples_[i].distance + (samples_[i + 1].distance - samples_[i].distance) * t;
    }
  }
  // The closing sample lies at length_, which wraps to 0, the same point.
  return LoopDistance(bestDistance);
}

}  // namespace engine
