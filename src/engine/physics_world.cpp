/*
 * Gives each registered collider a slot, one index shared by the arrays of shapes, bounds and
 * moving bodies and by the two grids. Register fills a slot and Unregister frees it for reuse; in
 * between, Sync, NoteShapeChanged and RefreshMovingBodies keep arrays, grids and the rigid body
 * mirror in agreement. A step syncs, simulates, syncs again if bodies moved, then gathers trigger
 * pairs and hands them to the tracker. Queries read the stored shapes and do not sync first.
 */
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
  for (const Slot& slot : slots_) {
    if (slot.collider) slot.collider->physics_ = nullptr;
  }
}

// --- registration ---

void PhysicsWorld::Register(Collider& collider) {
  if (collider.physics_ == this) return;
  int slot;
  // Freed slots are reused before the arrays grow. slots_, shapes_ and bounds_ grow together, so
  // one index is valid in all three.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.emplace_back();
    shapes_.emplace_back();
    bounds_.emplace_back();
  }
  slots_[slot] = {&collider, nullptr, collider.isTrigger()};
  collider.physics_ = this;
  collider.slot_ = slot;
  // A reused slot still holds the shape and bounds of its last collider, so the shape is marked
  // dirty for Replace to compute them before the grid insert reads bounds_.
  collider.shapeDirty_ = true;
  Replace(collider);
  GridHolding(collider).Insert(slot, bounds_[slot]);
  collider.movingBody_ = nullptr;
  collider.rigidBody_ = nullptr;
  SetMovingBody(collider, FindMovingBody(collider));
  // SetMovingBody returns early when no body is found, so a collider that stands still gets its
  // mirror from this call.
  UpdateMirror(collider);
  // A controller carries the colliders below it.
  if (dynamic_cast<CharacterController*>(&collider)) RefreshMovingBodies(collider.gameObject());
}

void PhysicsWorld::Unregister(Collider& collider, bool tell) {
  if (collider.physics_ != this) return;
  int slot = collider.slot_;
  // Must run while the slot still has its trigger flag, since GridHolding picks the grid from it;
  // a cleared slot would point to the solid grid.
  GridHolding(collider).Remove(slot);
  if (rigid_) rigid_->SetMirror(collider, false);
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  slots_[slot] = {};
  freeSlots_.push_back(slot);
  collider.physics_ = nullptr;
  collider.slot_ = -1;
  collider.movingBody_ = nullptr;
  collider.rigidBody_ = nullptr;
  if (dynamic_cast<CharacterController*>(&collider)) RefreshMovingBodies(collider.gameObject());
  // Last: exits of a collider about to be freed run callbacks right here.
  if (tell) {
    triggers_.Remove(collider);
  } else {
    triggers_.Forget(collider);
  }
}

void PhysicsWorld::Release(Collider& collider) { triggers_.Release(collider); }

void PhysicsWorld::NoteShapeChanged(Collider& collider) {
  if (collider.physics_ != this) return;
  Replace(collider);
  PlaceInGrid(collider);
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  UpdateMirror(collider);
}

void PhysicsWorld::RefreshMovingBodies(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
    if (c->physics_ == this) SetMovingBody(*c, FindMovingBody(*c));
  }
}

// Walks from the collider's own object up to the root and takes the first enabled body or
// controller, so the nearest one wins and disabled ones are passed over. Null means that the
// collider stands still.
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
  slots_[collider.slot_].movingBody = body;
  if (collider.rigidBody_) collider.rigidBody_->MarkShapeDirty();
  UpdateMirror(collider);
}

UniformGrid& PhysicsWorld::GridHolding(const Collider& collider) {
  // Goes by the flag stored in the slot, not by isTrigger(), which may already have changed while
  // the collider still sits in its old grid.
  return slots_[collider.slot_].trigger ? triggerGrid_ : solidGrid_;
}

void PhysicsWorld::PlaceInGrid(Collider& collider) {
  int slot = collider.slot_;
  if (slots_[slot].trigger != collider.isTrigger()) {
    // The stored flag changes between the two calls, so Remove addresses the old grid and Insert
    // the new one.
    GridHolding(collider).Remove(slot);
    slots_[slot].trigger = collider.isTrigger();
    GridHolding(collider).Insert(slot, bounds_[slot]);
    return;
  }
  GridHolding(collider).Update(slot, bounds_[slot]);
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

bool PhysicsWorld::Replace(Collider& collider) {
  if (!collider.TakePoseChange()) return false;
  WorldShape& shape = shapes_[collider.slot_];
  collider.Place(shape);
  bounds_[collider.slot_] = shape.bounds();
  return true;
}

void PhysicsWorld::Sync(Collider& collider) {
  // A new parent can bring a different moving body even if the pose stays the same, so this comes
  // before the early return.
  if (collider.poseParent_ != collider.gameObject().parent()) SetMovingBody(collider, FindMovingBody(collider));
  if (!Replace(collider)) return;
  GridHolding(collider).Update(collider.slot_, bounds_[collider.slot_]);
  if (rigid_ && !collider.rigidBody_) UpdateMirror(collider);
}

void PhysicsWorld::SyncTransforms() {
  for (const Slot& slot : slots_) {
    if (slot.collider) Sync(*slot.collider);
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
  // Every trigger looks for what overlaps it, and zones are few next to walkers: searching from
  // the triggers keeps the searches few and small. Keys are slots, and a pair is always found
  // from the same side, so only each trigger's own few pairs need sorting.
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    const Slot& trigger = slots_[i];
    if (!trigger.trigger) continue;
    // Pairs from this index on belong to trigger i. Sorting just this stretch leaves the whole
    // list ordered, because i rises and fills the high half of the key: i = 2 and j = 5 give 2 *
    // 2^32 + 5 = 8589934597.
    std::size_t run = pairs_.size();
    auto meet = [&](int j) {
      const Slot& other = slots_[j];
      // Equal moving bodies are either parts of one body or two nulls, colliders that both stand
      // still; neither makes a pair. Testing this first spares the shape test.
      if (other.movingBody == trigger.movingBody || !Overlaps(shapes_[i], shapes_[j])) return;
      if (anyLayerIgnored_ &&
          !LayersCollide(trigger.collider->gameObject().layer(), other.collider->gameObject().layer())) {
        return;
      }
      // The side that stands still (the zone, the gate) hears of it first.
      bool otherFirst = !other.movingBody && trigger.movingBody;
      pairs_.push_back({(static_cast<std::uint64_t>(i) << 32) | static_cast<std::uint32_t>(j),
                        otherFirst ? other.collider : trigger.collider,
                        otherFirst ? trigger.collider : other.collider});
    };
    solidGrid_.Query(bounds_[i], [&](int j, const Aabb&) {
      if (trigger.movingBody || slots_[j].movingBody) meet(j);
    });
    // Trigger against trigger needs a moving body among them; two moving triggers meet once,
    // from the lower slot.
    if (trigger.movingBody) {
      // A moving trigger in slot 1 and a still zone in slot 3 meet from slot 1 alone. Moving
      // triggers in slots 4 and 9 meet when i is 4; when i is 9 the other slot is lower and is
      // skipped.
      triggerGrid_.Query(bounds_[i], [&](int j, const Aabb&) {
        if (j != i && !(slots_[j].movingBody && j < i)) meet(j);
      });
    }
    std::sort(pairs_.begin() + run, pairs_.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
  }
}

// --- queries ---

bool PhysicsWorld::Visible(const Collider& collider, int layerMask, bool queryTriggers) const {
  if (!collider.isActiveAndEnabled() || (collider.isTrigger() && !queryTriggers)) return false;
  auto layer = static_cast<unsigned>(collider.gameObject().layer());
  // A negative layer turns into a large unsigned number, so one comparison rejects it together
  // with layers above 31 and keeps the shift in range.
  return layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer));
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool queryTriggers) {
  Vector3 unit = Normalized(direction);
  // The negated comparison also turns away a NaN distance. Here, and on a miss, hit is left as it
  // was.
  if (unit == vec3::zero || !(maxDistance > 0)) return false;
  Vector3 inverse(1.0f / unit.x, 1.0f / unit.y, 1.0f / unit.z);
  // Shrinks to each hit found, so later candidates have to be nearer. It carries over from the
  // solid grid to the trigger grid: after a wall is hit at 12, a zone at 20 is out of reach.
  float nearest = maxDistance;
  bool found = false;
  auto consider = [&](int slot) {
    Collider* c = slots_[slot].collider;
    if (!RayHitsAabb(origin, inverse, nearest, bounds_[slot]) || !Visible(*c, layerMask, queryTriggers)) return;
    RayShapeHit shapeHit;
    if (!RayHitsShape(origin, unit, nearest, shapes_[slot], shapeHit)) return;
    nearest = shapeHit.distance;
    hit = {origin + unit * shapeHit.distance, shapeHit.normal, shapeHit.distance, c};
    found = true;
  };
  solidGrid_.QueryRay(origin, unit, nearest, consider);
  if (queryTriggers) triggerGrid_.QueryRay(origin, unit, nearest, consider);
  return found;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                                bool queryTriggers) {
  results.clear();
  WorldShape sphere = WorldShape::Sphere(center, std::fabs(radius));
  auto consider = [&](int slot, const Aabb&) {
    Collider* c = slots_[slot].collider;
    if (Overlaps(sphere, shapes_[slot]) && Visible(*c, layerMask, queryTriggers)) results.push_back(c);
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
  // Both masks change, which keeps the table symmetric and lets LayersCollide read just one of
  // them. Ignoring layers 3 and 5 clears bit 5 in mask 3 and bit 3 in mask 5.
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

}  // namespace engine
