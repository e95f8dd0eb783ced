/*
 * Every late update picks a camera and turns the object by that camera's rotation alone, so where
 * either of them stands plays no part. Without a camera the rotation is left as it is.
 */
#include "engine/billboard.h"

#include "engine/camera.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr float kDegenerate = 1e-6f;

Vector3 OnPlane(const Vector3& v, const Vector3& normal) { return v - normal * glm::dot(v, normal); }

}  // namespace

Quaternion Billboard::Facing(PivotAxis axis, const Quaternion& current, const Quaternion& cameraRotation) {
  const Vector3 cameraForward = cameraRotation * vec3::forward;
  if (axis == PivotAxis::Free) return LookRotation(cameraForward, cameraRotation * vec3::up);
  const Vector3 pivot = current * (axis == PivotAxis::Y ? vec3::up : vec3::right);
  const Vector3 forward = OnPlane(cameraForward, pivot);
  // Looking along the pivot leaves almost nothing on the plane, too little to normalize into a
  // direction.
  if (glm::length2(forward) < kDegenerate) return current;
  const Vector3 along = glm::normalize(forward);
  // About X the pivot is the right axis, so up comes from the cross product: +z with +x gives +y.
  return LookRotation(along, axis == PivotAxis::Y ? pivot : glm::cross(along, pivot));
}

Camera* Billboard::FindCamera() {
  if (camera) return camera.get();
  Camera* best = nullptr;
  for (Camera* candidate : world().runningCameras()) {
    if (!candidate->Sees(gameObject().layer())) continue;
    // Strictly less, so the earlier of two cameras with equal depth stays.
    if (!best || candidate->depth() < best->depth()) best = candidate;
  }
  return best;
}

void Billboard::LateUpdate() {
  Camera* viewer = FindCamera();
  if (!viewer) return;
  transform().SetRotation(Facing(pivotAxis, transform().rotation(), viewer->transform().rotation()));
}

void Billboard::Reflect(FieldVisitor& v) { v.Field("pivotAxis", pivotAxis); }

}  // namespace engine
