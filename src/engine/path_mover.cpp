/*
 * Follows a list of waypoints towards a destination, measuring progress on the ground plane only.
 * SetDestination merely marks a new plan as due; Update then calls Replan before Step, so a step
 * never follows the path to an earlier destination. Once the end is reached, planning and movement
 * rest until another destination is set.
 */
#include "engine/path_mover.h"

#include <algorithm>

#include "engine/character_controller.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/grid_path_finder.h"
#include "engine/world.h"

namespace engine {

void PathMover::SetDestination(const Vector3& destination) {
  // Callers may pass the same point every frame: it neither forces a new plan nor clears the
  // reached state.
  if (hasDestination_ && Distance(destination, destination_) < 1e-4f) return;
  destination_ = destination;
  hasDestination_ = true;
  reached_ = false;
  replanDue_ = true;
}

void PathMover::Replan() {
  replanDue_ = false;
  sinceReplan_ = 0;
  next_ = 0;
  Vector3 from = transform().position();
  GridPathFinder* finder = GridPathFinder::Active(world());
  if (!finder || !finder->graph().FindPath(from, destination_, waypoints_)) {
    // Without a grid or a path, a single waypoint at the walker's own height leads straight there.
    waypoints_.assign(1, Vector3(destination_.x, from.y, destination_.z));
  }
}

void PathMover::Turn(const Vector3& direction, float dt) {
  if (glm::length(direction) < FLOAT_MIN) return;
  Quaternion target = LookRotation(glm::normalize(direction));
  transform().SetRotation(RotateTowards(transform().rotation(), target, rotationSpeed * dt));
}

void PathMover::Step(float dt) {
  Vector3 here = transform().position();
  while (next_ < waypoints_.size()) {
    Vector3 flat = waypoints_[next_] - here;
    flat.y = 0;
    bool last = next_ + 1 == waypoints_.size();
    // Inner waypoints count as passed within 0.3, the last only within endReachedDistance. The
    // loop can pass several close points in one step.
    if (glm::length(flat) > (last ? endReachedDistance : 0.3f)) break;
    ++next_;
  }
  if (next_ >= waypoints_.size()) {
    reached_ = true;
    velocity_ = Vector3(0);
    return;
  }
  Vector3 toward = waypoints_[next_] - here;
  toward.y = 0;
  float distance = glm::length(toward);
  // Never overshoot the last point in one frame: slow to land on it.
  bool last = next_ + 1 == waypoints_.size();
  // With 0.25 left and dt 0.1, the speed drops from 5 to 2.5. Arrival is noticed on the next Step.
  float speed = last ? std::min(maxSpeed, distance / std::max(dt, 1e-4f)) : maxSpeed;
  velocity_ = toward / distance * speed;
  if (auto* controller = gameObject().GetComponent<CharacterController>()) {
    controller->SimpleMove(velocity_);
  } else {
    transform().SetPosition(here + velocity_ * dt);
  }
  Turn(toward, dt);
}

void PathMover::Update() {
  // Stopping keeps the destination and the path, so clearing isStopped resumes the walk.
  if (isStopped || !hasDestination_) {
    velocity_ = Vector3(0);
    return;
  }
  float dt = world().time().deltaTime;
  sinceReplan_ += dt;
  if (replanDue_ || (!reached_ && sinceReplan_ >= repathRate)) Replan();
  if (!reached_) Step(dt);
}

void PathMover::Reflect(FieldVisitor& v) {
  v.Field("maxSpeed", maxSpeed);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("repathRate", repathRate);
  v.Field("endReachedDistance", endReachedDistance);
  v.Field("isStopped", isStopped);
}

}  // namespace engine
