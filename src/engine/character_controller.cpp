#include "engine/character_controller.h"

#include <cmath>

#include "engine/capsule_collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/narrow_phase.h"
#include "engine/physics_world.h"
#include "engine/world.h"

namespace engine {

namespace {
// A move longer than this many substeps is bad input (a teleport passed as a move); it is
// finished in coarser steps rather than stalling the frame.
constexpr int kMaxSubsteps = 4096;
constexpr int kResolveIterations = 4;
// Pushes clear by this much more than the overlap, so the next look does not find the same
// contact again by rounding.
constexpr float kClearance = 1e-4f;
}  // namespace

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  NoteShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  NoteShapeChanged();
}

void CharacterController::Reflect(FieldVisitor& v) {
  ReflectCenter(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("slopeLimit", slopeLimit_);
  v.Field("stepOffset", stepOffset_);
  v.Field("skinWidth", skinWidth_);
  NoteShapeChanged();
}

void CharacterController::PlaceShape(const Matrix4x4& localToWorld, const Quaternion&, const Vector3& scale,
                                     WorldShape& out) const {
  PlaceCapsule(Vector3(localToWorld * Vector4(center(), 1)), vec3::up, std::fabs(radius_) * std::max(scale.x, scale.z),
               std::fabs(height_) * scale.y, out);
}

bool CharacterController::CanStandOn(const Body& body, const Contact& contact) const {
  return contact.normal.y > 0.05f && contact.surfaceNormal.y >= std::cos(glm::radians(slopeLimit_)) - 1e-4f &&
         contact.point.y - body.stepBase() <= stepOffset_ + 1e-3f;
}

void CharacterController::GatherObstacles(const Vector3& motion) {
  obstacles_.clear();
  // Sliding can turn motion sideways or up a slope: look as far around as the move is long, in
  // every direction, and as high as a step.
  float reach = glm::length(motion) + stepOffset_ + skinWidth_;
  PhysicsWorld& physics = *this->physics();
  const Component* self = movingBody();
  physics.solidGrid_.Query(bounds().Expanded(reach), [&](int slot, const Aabb&) {
    const PhysicsWorld::Slot& other = physics.slots_[slot];
    if (other.collider == this || other.movingBody == self || !other.collider->isActiveAndEnabled()) return;
    if (physics.anyLayerIgnored_ &&
        !physics.LayersCollide(gameObject().layer(), other.collider->gameObject().layer())) {
      return;
    }
    obstacles_.push_back(slot);
  });
}

void CharacterController::Resolve(Body& body, Vector3& step, bool settling, Touches& touches) {
  CollisionFlags& flags = touches.flags;
  for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
    bool pushed = false;
    float feet = body.feet();
    if (feet < 0) {
      body.center.y -= feet;
      flags |= CollisionFlags::Below;
      step.y = std::max(step.y, 0.0f);
    }
    Vector3 axis(0, body.halfSegment, 0);
    Vector3 reach(body.radius, body.halfSegment + body.radius, body.radius);
    Aabb around{body.center - reach, body.center + reach};
    const PhysicsWorld& physics = *this->physics();
    for (int slot : obstacles_) {
      // Most obstacles gathered for the whole move are nowhere near this part of it.
      if (!physics.bounds_[slot].Overlaps(around)) continue;
      Contact contact;
      if (!CapsuleContact(body.center - axis, body.center + axis, body.radius, physics.shapes_[slot], contact)) {
        continue;
      }
      pushed = true;
      Vector3 normal = contact.normal;
      float depth = contact.depth;
      if (CanStandOn(body, contact)) {
        flags |= CollisionFlags::Below;
        // Settling straight down onto ground (a step's edge included) rests on it.
        if (settling) {
          depth = std::min(depth / normal.y, depth * 20);
          normal = vec3::up;
        }
      } else if (normal.y <= -0.5f) {
        flags |= CollisionFlags::Above;
      } else {
        flags |= CollisionFlags::Sides;
        if (contact.point.y - body.stepBase() <= stepOffset_) touches.lowWall = true;
        // Too steep or too high to stand on: a wall, pushed away from sideways, never climbed.
        Vector3 across(normal.x, 0, normal.z);
        float acrossLength = glm::length(across);
        if (normal.y > 0 && acrossLength > 0.1f) {
          depth /= acrossLength;
          normal = across / acrossLength;
        }
      }
      body.center += normal * (depth + kClearance);
      float into = glm::dot(step, normal);
      if (into < 0) step -= normal * into;
    }
    if (!pushed) break;
  }
}

Vector3 CharacterController::Pass(Body& body, const Vector3& delta, bool settling, Touches& touches) {
  float length = glm::length(delta);
  if (length < 1e-7f) return vec3::zero;
  Vector3 start = body.center;
  float maxStep = std::max(body.radius * 0.5f, 1e-3f);
  int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, kMaxSubsteps);
  Vector3 step = delta / static_cast<float>(steps);
  for (int i = 0; i < steps && glm::length2(step) > 0; ++i) {
    body.center += step;
    Resolve(body, step, settling, touches);
  }
  return body.center - start;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isActiveAndEnabled() || !physics()) {
    if (!warnedInactive_) {
      Log::Warning("CharacterController.Move called on inactive controller '{0}'.", gameObject().name());
      warnedInactive_ = true;
    }
    return CollisionFlags::None;
  }
  Transform& t = transform();
  float dt = world().time().deltaTime;
  if (glm::length2(motion) == 0) {
    velocity_ = vec3::zero;
    return flags_;
  }
  // Someone may have moved the object since the last step.
  physics()->Sync(*this);
  Vector3 start = t.position();
  const WorldShape& shape = worldShape();
  Body body{shape.center, shape.p1.y - shape.center.y, shape.radius};
  body.startFeet = body.feet();
  Vector3 offset = body.center - start;
  GatherObstacles(motion);

  Touches touches;
  Vector3 across(motion.x, std::max(motion.y, 0.0f), motion.z);
  float lifted = 0;
  Body before = body;
  Pass(body, across, false, touches);
  // Blocked by something low while walking: try again as a step up, rising by the step height,
  // going across, and settling back onto whatever is below. Flags of the rise only matter when
  // it hits a ceiling.
  if (touches.lowWall && grounded_ && stepOffset_ > 0) {
    body = before;
    Touches rise;
    lifted = Pass(body, {0, stepOffset_, 0}, false, rise).y;
    body.lift = lifted;
    touches = {};
    if (HasFlag(rise.flags, CollisionFlags::Above)) touches.flags |= CollisionFlags::Above;
    Pass(body, across, false, touches);
  }
  Pass(body, {0, std::min(motion.y, 0.0f) - lifted, 0}, true, touches);
  CollisionFlags flags = touches.flags;

  t.SetPosition(body.center - offset);
  physics()->Sync(*this);
  velocity_ = dt > 0 ? (t.position() - start) / dt : vec3::zero;
  flags_ = flags;
  grounded_ = HasFlag(flags, CollisionFlags::Below);
  return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = world().time().deltaTime;
  // Even on the ground, one step of gravity keeps the capsule pressed onto it, so that
  // isGrounded holds from frame to frame.
  if (grounded_) fallSpeed_ = 0;
  fallSpeed_ += PhysicsWorld::kGravity * dt;
  Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

}  // namespace engine
