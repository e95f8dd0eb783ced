/*
 * Keeps a Bullet body and a game object's transform in step. Enabling rests the body at the
 * transform, gathers the solid colliders attached to it into one compound shape, sets mass and
 * flags, and only then joins the physics world. PushPose carries transform changes into Bullet and
 * PullPose brings simulated poses back; the transform's version number tells the game's moves from
 * the simulation's own. Settings are stored even outside a world, and enabling applies them.
 */
#include "engine/rigid_body.h"

#include <cmath>

#include "engine/bullet_shapes.h"
#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/rigid_body_world.h"
#include "engine/world.h"

namespace engine {

namespace {

// Bullet treats a mass of 0 as a body that cannot move, so a dynamic body must stay above it.
constexpr float kMinimumMass = 1e-4f;
// Drag is given per fixed step of the game (v /= 1 + drag * dt); Bullet damps as v *= (1 - d)^dt.
constexpr float kDragStep = 0.02f;

// Matches the two damping rules over one second. Drag 1 divides the velocity by 1.02 fifty times,
// leaving about 0.37 of it, so Bullet's damping becomes about 0.63. The negated test also turns
// NaN into 0.
float BulletDamping(float drag) {
  if (!(drag > 0)) return 0;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + kDragStep * drag), 1.0f / kDragStep), 0.0f, 1.0f);
}

btTransform PoseOf(const Transform& t) { return ToBullet(t.position(), t.rotation()); }

}  // namespace

// The body starts without inertia; ApplyKind sets the real mass properties on enabling. The user
// pointer leads from a Bullet body back to this component.
RigidBody::RigidBody() : shape_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setSleepingThresholds(0.1f, 0.1f);
}

// The world must let go of the body before its members are freed.
RigidBody::~RigidBody() {
  if (world_) world_->RemoveBody(*this);
}

// --- settings ---

void RigidBody::CheckMass() {
  if (mass_ >= kMinimumMass) return;
  Log::Warning("RigidBody: mass {0} is too small; using {1}.", mass_, kMinimumMass);
  mass_ = kMinimumMass;
}

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  CheckMass();
  if (world_) world_->Readd(*this);
}

void RigidBody::SetIsKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (!world_) return;
  // A body let go starts from where its transform is now, at rest.
  RestAtTransform();
  world_->Readd(*this);
}

// Setting the interpolation pose as well leaves no gap between the two poses for Bullet to read as
// motion. Recording the version keeps the next PushPose from treating this placement as a new
// move.
void RigidBody::RestAtTransform() {
  btTransform pose = PoseOf(transform());
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  poseVersion_ = transform().version();
}

void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (world_) world_->Readd(*this);
}

void RigidBody::SetDrag(float drag) {
  drag_ = drag;
  ApplyDamping();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  ApplyDamping();
}

void RigidBody::ApplyDamping() { body_->setDamping(BulletDamping(drag_), BulletDamping(angularDrag_)); }

void RigidBody::Reflect(FieldVisitor& v) {
  v.Field("mass", mass_);
  v.Field("isKinematic", isKinematic_);
  v.Field("useGravity", useGravity_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("maxDepenetrationVelocity", maxDepenetrationVelocity_);
  // Fields are bound without going through the setters, so the mass check and the re-adding happen
  // here.
  CheckMass();
  if (world_) world_->Readd(*this);
}

void RigidBody::ApplyKind() {
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  // Kinematic bodies get zero mass so forces cannot move them, and never fall asleep, so moves of
  // their transform keep being noticed.
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (hasSolidShape_) {
      shape_->calculateLocalInertia(mass_, inertia);
    } else {
      // Without a solid collider, turn like a small ball rather than not at all.
      inertia = btVector3(1, 1, 1) * (0.4f * mass_ * 0.25f * 0.25f);
    }
    body_->setMassProps(mass_, inertia);
    body_->setCollisionFlags(flags);
    // The world-space inertia is derived from the local one just set and the current orientation,
    // so it has to be refreshed.
    body_->updateInertiaTensor();
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  // Without this flag, Bullet would overwrite the body's own gravity with the world's when the
  // body is added.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bool falls = useGravity_ && !isKinematic_;
  body_->setGravity(btVector3(0, falls ? PhysicsWorld::kGravity : 0, 0));
  ApplyDamping();
}

// --- life cycle ---

void RigidBody::OnEnable() {
  CheckMass();
  PhysicsWorld& physics = world().physics();
  RigidBodyWorld& rigid = physics.rigidBodies();
  RestAtTransform();
  // Colliders already in the world become this body's before its shape is read.
  physics.RefreshMovingBodies(gameObject());
  BuildShape();
  ApplyKind();
  rigid.AddBody(*this);
}

void RigidBody::OnDisable() {
  if (!world_) return;
  world_->RemoveBody(*this);
  world().physics().RefreshMovingBodies(gameObject());
}

void RigidBody::BuildShape() {
  while (shape_->getNumChildShapes() > 0) shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
  // The compound holds bare pointers to these shapes, so its children are removed before their
  // owners are cleared.
  parts_.clear();
  // Collider placements are in world space and child shapes in body space. With no rotation, a
  // body at x = 3 and a collider at x = 5 give a child at x = 2.
  btTransform toBody = PoseOf(transform()).inverse();
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
    if (c->attachedRigidbody() != this || c->isTrigger()) continue;
    parts_.push_back(MakeBulletShape(c->worldShape()));
    shape_->addChildShape(toBody * PlacementOf(c->worldShape()), parts_.back().get());
  }
  hasSolidShape_ = !parts_.empty();
  // An empty compound has no bounds; an empty part gives it a point to stand on.
  if (!hasSolidShape_) {
    parts_.push_back(std::make_unique<btEmptyShape>());
    shape_->addChildShape(btTransform::getIdentity(), parts_.back().get());
  }
  shapeDirty_ = false;
}

// --- the step ---

void RigidBody::PushPose(unsigned step) {
  if (shapeDirty_) {
    BuildShape();
    world_->Readd(*this);
  }
  unsigned version = transform().version();
  bool moved = version != poseVersion_;
  // After steps without simulation, a kinematic body jumps rather than sweeping at a huge speed.
  bool resumed = lastPushStep_ + 1 != step;
  if (moved) {
    btTransform pose = PoseOf(transform());
    body_->setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, and Bullet derives its velocity from the
    // difference, so it pushes what it sweeps into. If the last push was step 7, step 8 sweeps but
    // step 12 jumps.
    if (!isKinematic_ || resumed) body_->setInterpolationWorldTransform(pose);
    if (!isKinematic_) body_->activate(true);
  }
  poseVersion_ = version;
  // Recorded even when nothing moved, so that only skipped steps count as a pause, not a still
  // transform.
  lastPushStep_ = step;
}

// Kinematic bodies are driven by their transform and sleeping ones have not moved, so neither is
// copied. Storing the version after the write keeps PushPose from sending this pose back as a game
// move.
void RigidBody::PullPose() {
  if (isKinematic_ || !body_->isActive()) return;
  const btTransform& pose = body_->getWorldTransform();
  transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  poseVersion_ = transform().version();
}

// --- motion ---

Vector3 RigidBody::velocity() const { return FromBullet(body_->getLinearVelocity()); }

void RigidBody::SetVelocity(const Vector3& velocity) {
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBullet(velocity));
  // A sleeping body would hold the new velocity without moving.
  body_->activate(true);
}

Vector3 RigidBody::angularVelocity() const { return FromBullet(body_->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBullet(radiansPerSecond));
  body_->activate(true);
}

// Ignored for kinematic bodies and outside a world. For mass 2 and a force of 10, the speed gained
// is 0.1 with Force and 0.2 with Acceleration over a 0.02 s step, 5 at once with Impulse and 10
// with VelocityChange.
void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_ || !world_) return;
  btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f);
      break;
  }
  body_->activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  // Lowering the source makes the push point more upwards; distance and falloff are measured from
  // the lowered point too.
  Vector3 from = position - vec3::up * upwardsModifier;
  Vector3 away = FromBullet(body_->getWorldTransform().getOrigin()) - from;
  float distance = glm::length(away);
  if (radius > 0 && distance > radius) return;
  // The push fades linearly to nothing at the radius: force 100, radius 10 and distance 4 give 60.
  // A radius of 0 or less means full force at any distance.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 direction = distance > 1e-6f ? away / distance : vec3::up;
  AddForce(direction * (force * falloff), mode);
}

bool RigidBody::IsSleeping() const { return world_ && !body_->isActive(); }

void RigidBody::WakeUp() {
  if (!isKinematic_) body_->activate(true);
}

}  // namespace engine
