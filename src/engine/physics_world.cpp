#include "engine/physics_world.h"

#include <algorithm>

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/narrow_phase.h"
#include "engine/ray_tests.h"
#include "engine/rigid_body.h"
#include "engine/rigid_body_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World&) { collisionMasks_.fill(~0u); }

PhysicsWorld::~PhysicsWorld() {
  // The world releases its objects before its systems; anything still here outlives us quietly.
  for (Collider* c : slots_) {
    if (c) c->physics_ = nullptr;
  }
}

// --- registration ---

void PhysicsWorld::Register(Collider& collider) {
  if (collider.physics_ == this) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.push_back(nullptr);
  }
  slots_[slot] = &collider;
  ++colliderCount_;
  collider.physics_ = this;
  collider.slot_ = slot;
  collider.shapeDirty_ = true;
  collider.RefreshShape();
  collider.inTriggerGrid_ = collider.isTrigger();
  GridHolding(collider).Insert(slot, collider.bounds_);
  collider.movingBody_ = nullptr;
  collider.rigidBody_ = nullptr;
  SetMovingBody(collider, FindMovingBody(collider));
  UpdateMirror(collider);
  // A controller carries the colliders below it.
  if (dynamic_cast<CharacterController*>(&collider)) RefreshMovingBodies(collider.gameObject());
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.physics_ != this) return;
  GridHolding(collider).Remove(collider.slot_);
  if (rigid_) rigid_->SetMirror(collider, false);
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  slots_[collider.slot_] = nullptr;
  freeSlots_.push_back(collider.slot_);
  --colliderCount_;
  collider.physics_ = nullptr;
  collider.slot_ = -1;
  collider.movingBody_ = nullptr;
  collider.rigidBody_ = nullptr;
  if (dynamic_cast<CharacterController*>(&collider)) RefreshMovingBodies(collider.gameObject());
  // Last: exits of a collider about to be freed run callbacks right here.
  triggers_.Remove(collider);
}

void PhysicsWorld::Release(Collider& collider) { triggers_.Release(collider); }

void PhysicsWorld::NoteShapeChanged(Collider& collider) {
  if (collider.physics_ != this) return;
  collider.RefreshShape();
  PlaceInGrid(collider);
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  UpdateMirror(collider);
}

void PhysicsWorld::RefreshMovingBodies(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
    if (c->physics_ == this) SetMovingBody(*c, FindMovingBody(*c));
  }
}

Component* PhysicsWorld::FindMovingBody(const Collider& collider) {
  for (const GameObject* go = &collider.gameObject(); go; go = go->parent()) {
    for (auto& component : go->components()) {
      Component* c = component.get();
      if (!c->isActiveAndEnabled()) continue;
      if (dynamic_cast<RigidBody*>(c) || dynamic_cast<CharacterController*>(c)) return c;
    }
  }
  return nullptr;
}

void PhysicsWorld::SetMovingBody(Collider& collider, Component* body) {
  if (collider.movingBody_ == body) return;
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  collider.movingBody_ = body;
  collider.rigidBody_ = dynamic_cast<RigidBody*>(body);
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  UpdateMirror(collider);
}

UniformGrid& PhysicsWorld::GridHolding(const Collider& collider) {
  return collider.inTriggerGrid_ ? triggerGrid_ : solidGrid_;
}

void PhysicsWorld::PlaceInGrid(Collider& collider) {
  if (collider.inTriggerGrid_ != collider.isTrigger()) {
    GridHolding(collider).Remove(collider.slot_);
    collider.inTriggerGrid_ = collider.isTrigger();
    GridHolding(collider).Insert(collider.slot_, collider.bounds_);
    return;
  }
  GridHolding(collider).Update(collider.slot_, collider.bounds_);
}

void PhysicsWorld::UpdateMirror(Collider& collider) {
  if (!rigid_) return;
  rigid_->SetMirror(collider, collider.physics_ == this && !collider.isTrigger() && !collider.rigidBody_);
}

RigidBodyWorld& PhysicsWorld::rigidBodies() {
  if (!rigid_) rigid_ = std::make_unique<RigidBodyWorld>(*this);
  return *rigid_;
}

// --- the step ---

void PhysicsWorld::Sync(Collider& collider) {
  if (collider.poseParent_ != collider.gameObject().parent()) SetMovingBody(collider, FindMovingBody(collider));
  if (!collider.RefreshShape()) return;
  GridHolding(collider).Update(collider.slot_, collider.bounds_);
  if (rigid_ && !collider.rigidBody_) UpdateMirror(collider);
}

void PhysicsWorld::SyncTransforms() {
  for (Collider* c : slots_) {
    if (c) Sync(*c);
  }
}

void PhysicsWorld::Step(float fixedDeltaTime) {
  SyncTransforms();
  // Bodies the simulation moved carry their colliders along.
  if (rigid_ && rigid_->Step(fixedDeltaTime)) SyncTransforms();
  FindTriggerPairs();
  triggers_.Step(pairs_);
}

void PhysicsWorld::FindTriggerPairs() {
  pairs_.clear();
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    Collider* body = slots_[i];
    if (!body || !body->movingBody_ || !body->isActiveAndEnabled()) continue;
    auto consider = [&](int j, const Aabb&) {
      Collider* other = slots_[j];
      // Two moving bodies find each other from both sides; the lower slot keeps the pair.
      if (j == i || (other->movingBody_ && j < i)) return;
      if (other->movingBody_ == body->movingBody_ || !other->isActiveAndEnabled()) return;
      if (anyLayerIgnored_ && !LayersCollide(body->gameObject().layer(), other->gameObject().layer())) return;
      if (!Overlaps(body->shape_, other->shape_)) return;
      pairs_.push_back(TriggerPair::Of(other, body));
    };
    // A solid body only meets trigger zones; a trigger body meets solid colliders as well.
    triggerGrid_.Query(body->bounds_, consider);
    if (body->isTrigger()) solidGrid_.Query(body->bounds_, consider);
  }
}

// --- queries ---

bool PhysicsWorld::Visible(const Collider& collider, int layerMask, bool queryTriggers) const {
  if (!collider.isActiveAndEnabled() || (collider.isTrigger() && !queryTriggers)) return false;
  auto layer = static_cast<unsigned>(collider.gameObject().layer());
  return layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer));
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool queryTriggers) {
  Vector3 unit = Normalized(direction);
  if (unit == vec3::zero || !(maxDistance > 0)) return false;
  Vector3 inverse(1.0f / unit.x, 1.0f / unit.y, 1.0f / unit.z);
  float nearest = maxDistance;
  bool found = false;
  // A straight scan of the boxes: rays are few and long, and every box test is a few compares.
  for (Collider* c : slots_) {
    if (!c || !RayHitsAabb(origin, inverse, nearest, c->bounds_) || !Visible(*c, layerMask, queryTriggers)) continue;
    RayShapeHit shapeHit;
    if (!RayHitsShape(origin, unit, nearest, c->shape_, shapeHit)) continue;
    nearest = shapeHit.distance;
    hit = {origin + unit * shapeHit.distance, shapeHit.normal, shapeHit.distance, c};
    found = true;
  }
  return found;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                                bool queryTriggers) {
  results.clear();
  WorldShape sphere = WorldShape::Sphere(center, std::fabs(radius));
  auto consider = [&](int slot, const Aabb&) {
    Collider* c = slots_[slot];
    if (Visible(*c, layerMask, queryTriggers) && Overlaps(sphere, c->shape_)) results.push_back(c);
  };
  Aabb box = sphere.bounds();
  solidGrid_.Query(box, consider);
  if (queryTriggers) triggerGrid_.Query(box, consider);
  return static_cast<int>(results.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   bool queryTriggers) {
  std::vector<Collider*> results;
  OverlapSphere(center, radius, results, layerMask, queryTriggers);
  return results;
}

// --- settings ---

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
    Log::Error("IgnoreLayerCollision: layers {0} and {1} must both be in 0..31.", layerA, layerB);
    return;
  }
  std::uint32_t a = 1u << layerA, b = 1u << layerB;
  collisionMasks_[layerA] = ignore ? collisionMasks_[layerA] & ~b : collisionMasks_[layerA] | b;
  collisionMasks_[layerB] = ignore ? collisionMasks_[layerB] & ~a : collisionMasks_[layerB] | a;
  anyLayerIgnored_ = std::any_of(collisionMasks_.begin(), collisionMasks_.end(), [](auto m) { return m != ~0u; });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  // Layers outside the table (bad data) collide with everything rather than vanish.
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return true;
  return (collisionMasks_[layerA] >> layerB) & 1u;
}

void PhysicsWorld::SetGridCellSize(float meters) {
  triggerGrid_.SetCellSize(meters);
  solidGrid_.SetCellSize(meters);
}

}  // namespace engine
