#pragma once
// PathMover: walks its object to a destination along the active grid's paths at up to
// `maxSpeed`, turning towards where it goes at `rotationSpeed` degrees a second. It re-plans
// every `repathRate` seconds and whenever the destination moves, so a walker follows a moving
// target and finds its way around what was built since. With a CharacterController on the
// object it moves through it (sliding, gravity); otherwise it sets the position. Without a
// grid it heads straight for the destination.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class PathMover : public Component {
 public:
  float maxSpeed = 5;
  float rotationSpeed = 720;
  float repathRate = 0.5f;
  float endReachedDistance = 0.2f;
  bool isStopped = false;

  void SetDestination(const Vector3& destination);
  const Vector3& destination() const { return destination_; }
  bool reachedEndOfPath() const { return reached_; }
  const Vector3& velocity() const { return velocity_; }
  const std::vector<Vector3>& waypoints() const { return waypoints_; }

  void Update() override;
  void Reflect(FieldVisitor& v) override;

 private:
  void Replan();
  void Step(float dt);
  void Turn(const Vector3& direction, float dt);

  Vector3 destination_{0};
  bool hasDestination_ = false;
  bool reached_ = false;
  Vector3 velocity_{0};
  std::vector<Vector3> waypoints_;
  std::size_t next_ = 0;
  float sinceReplan_ = 0;
  bool replanDue_ = false;
};

}  // namespace engine
