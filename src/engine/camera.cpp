/*
 * Finds running cameras and converts points between world, viewport and screen. World to screen
 * goes through the view and projection matrices and then scales by the screen size. The way back
 * uses no matrix inverse: it works out the size of the view at the given depth and turns that
 * offset by the camera's rotation. Both ways share the aspect ratio and the field of view limits,
 * so they undo each other only when given the same screen size.
 */
#include "engine/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

Camera* Camera::FindRunning(World& world, const std::function<bool(const GameObject&)>& wanted) {
  // A camera is a final class, so its exact type tells without a cast.
  for (Component* c : world.runningComponents()) {
    if (typeid(*c) == typeid(Camera) && wanted(c->gameObject())) return static_cast<Camera*>(c);
  }
  return nullptr;
}

Camera* Camera::FindTagged(World& world, std::string_view tag) {
  return FindRunning(world, [tag](const GameObject& go) { return go.CompareTag(tag); });
}

namespace {
// Clip planes and angles that keep the projection finite.
constexpr float kMinNear = 1e-4f;
constexpr float kMinFieldOfView = 1;
constexpr float kMaxFieldOfView = 179;

float SafeFieldOfView(float degrees) { return std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView); }
}  // namespace

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Written as negations so that NaN, which fails every comparison, is refused too.
  if (!(nearPlane > 0) || !(farPlane > nearPlane)) {
    Log::Error("Camera '{0}': clip planes {1}..{2} are not 0 < near < far; kept {3}..{4}.", gameObject().name(),
               nearPlane, farPlane, nearClipPlane_, farClipPlane_);
    return;
  }
  nearClipPlane_ = nearPlane;
  farClipPlane_ = farPlane;
}

float Camera::Aspect(const Vector2& screenSize) {
  // A screen with no area counts as square, which avoids a division by zero.
  return screenSize.x > 0 && screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

Matrix4x4 Camera::ViewMatrix() const {
  Matrix4x4 pose = TRS(transform().position(), transform().rotation(), vec3::one);
  // The inverse pose brings the point into camera space first and the mirror comes after: a point
  // 5 units ahead ends up at z = -5, the side GLM's projections look towards.
  return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  // Reflect hands out the plane fields without the check in SetClipPlanes, so the order is
  // enforced again here: near 0.3 with far 0.1 gives a far plane of 0.6.
  float nearPlane = std::max(nearClipPlane_, kMinNear);
  float farPlane = std::max(farClipPlane_, nearPlane * 2);
  if (orthographic_) {
    float h = orthographicSize_, w = orthographicSize_ * aspect;
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(glm::radians(SafeFieldOfView(fieldOfView_)), aspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, const Vector2& screenSize) const {
  Vector4 clip = ProjectionMatrix(Aspect(screenSize)) * ViewMatrix() * Vector4(world, 1);
  // Measured along the forward axis in world units, so it is negative behind the camera and can be
  // passed back to ViewportToWorldPoint.
  float depth = glm::dot(world - transform().position(), transform().forward());
  // A point level with a perspective camera has no place on screen; keep it finite.
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, depth};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport, const Vector2& screenSize) const {
  float aspect = Aspect(screenSize);
  float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
  // Half the height of the view at depth z. In perspective it grows with z: 60 degrees at z = 10
  // gives about 5.77. In orthographic it is the same at every depth.
  float halfHeight =
      orthographic_ ? orthographicSize_ : std::tan(glm::radians(SafeFieldOfView(fieldOfView_)) * 0.5f) * viewport.z;
  Vector3 local(ndcX * halfHeight * aspect, ndcY * halfHeight, viewport.z);
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
  Vector3 v = WorldToViewportPoint(world, screenSize);
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, const Vector2& screenSize) const {
  Vector2 size(std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f));
  return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z}, screenSize);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const {
  Ray ray;
  ray.origin = ScreenToWorldPoint({screenPoint, nearClipPlane_}, screenSize);
  // Perspective rays fan out from the camera's position through the point on the near plane;
  // orthographic rays all run parallel to forward.
  ray.direction = orthographic_ ? Normalized(transform().forward()) : Normalized(ray.origin - transform().position());
  return ray;
}

void Camera::Reflect(FieldVisitor& v) {
  v.Field("orthographic", orthographic_);
  v.Field("fieldOfView", fieldOfView_);
  v.Field("orthographicSize", orthographicSize_);
  v.Field("nearClipPlane", nearClipPlane_);
  v.Field("farClipPlane", farClipPlane_);
  v.Field("backgroundColor", backgroundColor_);
  v.Field("depth", depth_);
  v.Field("cullingMask", cullingMask_);
}

}  // namespace engine
