/*
 * Keeps a shared list of the enabled cameras and works out on request the pose each would give the
 * view. Enabling and disabling edit the list that Current searches. GenerateImpulse starts a
 * shake, Update runs it down, and State reads what is left without changing anything.
 */
#include "game/input/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace game {

void VirtualCamera::Reflect(engine::FieldVisitor& v) {
  v.Field("priority", priority);
  v.Field("follow", follow);
  v.Field("lookAt", lookAt);
  v.Field("followOffset", followOffset);
  v.Field("trackedObjectOffset", trackedObjectOffset);
  v.Field("cameraOffset", cameraOffset);
}

void VirtualCamera::OnEnable() {
  // Erasing first keeps one entry per camera and moves one enabled again to the end, where it wins
  // ties.
  std::erase(live_, this);
  live_.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(live_, this); }

VirtualCamera* VirtualCamera::Current() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* cam : live_) {
    if (!best || cam->priority >= best->priority) best = cam;
  }
  return best;
}

void VirtualCamera::Update() {
  float dt = world().time().unscaledDeltaTime;
  shakeClock_ += dt;
  impulseLeft_ = std::max(0.0f, impulseLeft_ - dt);
}

void VirtualCamera::GenerateImpulse(float power) {
  impulsePower_ = power;
  impulseLeft_ = kImpulseSeconds;
}

CameraPose VirtualCamera::State() const {
  CameraPose pose;
  pose.position = follow ? follow->position() + followOffset * followDistanceScale : transform().position();
  if (lookAt) {
    pose.rotation = engine::LookRotation(lookAt->position() + trackedObjectOffset - pose.position);
  } else if (follow) {
    pose.rotation = engine::LookRotation(follow->position() + trackedObjectOffset - pose.position);
  } else {
    pose.rotation = transform().rotation();
  }
  // Added after the rotation is settled, so it shifts the view without turning the aim.
  pose.position += cameraOffset;
  if (impulseLeft_ > 0) {
    // The fade is linear: power 2 with 0.2 s of the 0.4 left gives an amplitude of 1.
    float fade = impulseLeft_ / kImpulseSeconds;
    float a = impulsePower_ * fade;
    pose.position += engine::Vector3(std::sin(shakeClock_ * 61) * a, std::sin(shakeClock_ * 47 + 1) * a * 0.6f,
                                     std::sin(shakeClock_ * 53 + 2) * a * 0.4f);
  }
  return pose;
}

}  // namespace game
