/*
 * Moves one member of the crowd in two phases. Until Finish is called, the position changes only
 * through KeepPlace, called from outside with the runner's position. Finish sets isFinish, which
 * turns KeepPlace off and lets Update step through ToLine, Waiting, Climbing and Gone. The chase
 * and the climb share MoveTowards, which reports whether the target was reached.
 */
#include "game/minigames/runner/human_control.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/act_controller_base.h"
#include "game/characters/animator.h"

namespace game::MiniGame_RunnerGame {

void HumanControl::Awake() {
  animator_ = gameObject().GetComponent<Animator>();
  // The rig's brisk walk at full stride is the run.
  if (animator_) {
    animator_->SetFloat(ActControllerBase::MOVE_KEY, 1);
    animator_->SetFloat(ActControllerBase::MOVE_TYPE_KEY, 0);
  }
}

void HumanControl::Reflect(engine::FieldVisitor& v) {
  v.Field("fleeSpeed", fleeSpeed);
  v.Field("isFinish", isFinish);
}

// Lands exactly on the target rather than overshooting: with 5 to go and a step of 2 it covers 2/5
// of the way and returns false. The tiny length check keeps the division below away from zero.
bool HumanControl::MoveTowards(const engine::Vector3& target, float distance) {
  engine::Transform& t = transform();
  engine::Vector3 here = t.position();
  engine::Vector3 to = target - here;
  float length = glm::length(to);
  if (length <= distance || length < 1e-4f) {
    t.SetPosition(target);
    return true;
  }
  t.SetPosition(here + to * (distance / length));
  return false;
}

void HumanControl::KeepPlace(const engine::Vector3& runner, float speed, float roadHalfWidth, float dt) {
  if (isFinish) return;
  engine::Vector3 target = runner + slot_;
  target.x = std::clamp(target.x, runner.x - kMaxSideOffset, runner.x + kMaxSideOffset);
  // The road's edge is applied last, so it wins over the offset limit: runner at x 3, slot 6 and
  // half width 4 give 9, then 8.5, then 4.
  target.x = std::clamp(target.x, -roadHalfWidth, roadHalfWidth);
  MoveTowards(target, speed * kCatchUpFactor * dt);
}

void HumanControl::Finish(float finalLineZ, float delay, std::vector<engine::Vector3> path, float speed) {
  isFinish = true;
  finalLineZ_ = finalLineZ;
  wait_ = delay;
  speed_ = speed;
  // Side by side up the stairs: each keeps its own sideways place along the path.
  float side = slot_.x;
  // The path came by value, so the shift affects this person's copy alone.
  for (engine::Vector3& point : path) point.x += side;
  path_ = std::move(path);
  next_ = 0;
  stage_ = Stage::ToLine;
}

void HumanControl::Update() {
  if (isFinish) StepFinish(world().time().deltaTime);
}

void HumanControl::StepFinish(float dt) {
  engine::Transform& t = transform();
  switch (stage_) {
    case Stage::ToLine: {
      engine::Vector3 p = t.position();
      p.z = std::min(p.z + speed_ * dt, finalLineZ_);
      t.SetPosition(p);
      if (p.z >= finalLineZ_) stage_ = Stage::Waiting;
      break;
    }
    case Stage::Waiting:
      if (animator_) animator_->SetFloat(ActControllerBase::MOVE_KEY, 0);
      wait_ -= dt;
      if (wait_ <= 0) {
        stage_ = Stage::Climbing;
        if (animator_) animator_->SetFloat(ActControllerBase::MOVE_KEY, 1);
      }
      break;
    case Stage::Climbing: {
      // The frame's travel is a budget spent across points: with 3 to go and the next point 1
      // away, the remaining 2 go towards the one after. Otherwise each corner would cost the rest
      // of a step.
      float left = speed_ * dt;
      while (next_ < path_.size() && left > 0) {
        float before = glm::length(path_[next_] - t.position());
        if (!MoveTowards(path_[next_], left)) break;
        left -= before;
        ++next_;
      }
      // An empty path ends here too, on the first climbing frame.
      if (next_ >= path_.size()) {
        stage_ = Stage::Gone;
        gameObject().SetActive(false);
      }
      break;
    }
    case Stage::Running:
    case Stage::Gone:
      break;
  }
}

}  // namespace game::MiniGame_RunnerGame
