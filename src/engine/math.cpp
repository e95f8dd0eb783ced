/*
 * Implements stepping, angle and rotation helpers on top of glm, taking and returning degrees and
 * converting to radians only around glm and trigonometric calls. Euler and EulerAngles are a pair:
 * the matrix entries read by the second follow from the multiplication order in the first, so they
 * must change together. Clamps before acos and asin keep rounding from producing NaN.
 */
#include "engine/math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 delta = target - current;
  float dist = glm::length(delta);
  if (dist <= maxDistance || dist < 1e-6f) return target;
  return current + delta / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

// Floor rather than fmod keeps negative input in range: t = -30 with length 360 gives 330. The
// clamp absorbs rounding at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way round; exactly
  // 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quaternion Euler(const Vector3& degrees) {
  // Z first, then X, then Y, all about the fixed axes.
  return AngleAxis(degrees.y, vec3::up) * AngleAxis(degrees.x, vec3::right) * AngleAxis(degrees.z, vec3::forward);
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -0.0001 would otherwise come out just under 360 instead of 0.
  if (d >= 359.9995f) d = 0;
  return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of Euler(): the rotation matrix is R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Row/column names follow the usual math convention m[col][row] in glm.
  float sinX = -m[2][1];
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.9999f) {
    // Both arguments carry the factor cos x, which cancels in the quotient but fades to nothing as
    // x nears 90 degrees, hence the other branch.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw/roll into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::length2(f) < 1e-10f) return kIdentity;
  Vector3 r = glm::cross(up, f);
  if (glm::length2(r) < 1e-10f) {
    // Looking straight along `up`: any right vector perpendicular to f will do.
    r = glm::cross(std::fabs(f.x) < 0.9f ? vec3::right : vec3::forward, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(glm::length2(from) * glm::length2(to));
  if (denom < 1e-15f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // Flipping b's sign keeps its rotation but blends along the shorter arc.
  Quaternion target = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1 - t) + target * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns applies scale first, along the object's own axes, then
  // rotation, then translation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1);
  return m;
}

}  // namespace engine
