#pragma once
// PhysicsWorld: the physics of one World. Every active collider sits in a uniform grid (trigger
// zones and solid colliders in grids of their own). Once per fixed step of 0.02 s it brings the
// colliders to where their transforms are, runs the rigid bodies, and reports trigger enter /
// stay / exit between trigger colliders and moving bodies (colliders of an object, or of the
// descendant of an object, that has a RigidBody or a CharacterController). Between steps it
// answers ray casts and overlap queries, and the character controller's search for walls.
// Rigid bodies run on Bullet, which is only created once a rigid body appears; the scene's solid
// colliders are copied into it only while a non-kinematic body exists, so a level without such
// effects pays nothing for it.
// It is deliberately not a general simulation: the ground is the plane y = 0, and nothing but
// rigid bodies is pushed by anything.
// Queries see colliders where the last step (or their own controller's move) left them; after
// teleporting objects, call SyncTransforms() if a query in the same frame must see them there.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/raycast_hit.h"
#include "engine/trigger_tracker.h"
#include "engine/uniform_grid.h"

namespace engine {

class CharacterController;
class Collider;
class Component;
class GameObject;
class RigidBody;
class RigidBodyWorld;
class World;

class PhysicsWorld {
 public:
  static constexpr float kGravity = -9.81f;  // along y

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: follow transforms, simulate rigid bodies, report triggers.
  void Step(float fixedDeltaTime);
  // Brings every collider to where its transform is now.
  void SyncTransforms();

  // The nearest collider the ray enters within maxDistance. `direction` need not be normalised.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit,
               bool queryTriggers = false);
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = INFINITY) {
    return Raycast(origin, direction, maxDistance, kDefaultRaycastLayers, hit);
  }
  // Colliders touching the sphere, in no particular order; returns how many were added to `results`
  // (which is cleared first).
  int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                    int layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers,
                                       bool queryTriggers = false);

  // Objects on layers that ignore each other neither trigger nor block each other.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const;

  int activeTriggerPairCount() const { return triggers_.activePairCount(); }
  // Bullet's side, once a rigid body has needed it; null before.
  const RigidBodyWorld* rigidBodyWorld() const { return rigid_.get(); }
  bool hasRigidBodyWorld() const { return rigid_ != nullptr; }

 private:
  friend class CharacterController;
  friend class Collider;
  friend class RigidBody;
  friend class RigidBodyWorld;
  friend class Rope;

  // --- called by the components ---
  void Register(Collider& collider);
  // `tell` says whether trigger exits owed by the collider are delivered.
  void Unregister(Collider& collider, bool tell = true);
  void Release(Collider& collider);
  void NoteShapeChanged(Collider& collider);
  // A rigid body or controller on `root` started or stopped: its subtree's colliders may have
  // changed moving body.
  void RefreshMovingBodies(GameObject& root);
  RigidBodyWorld& rigidBodies();

  // --- inside ---
  // What the step reads of every collider, kept in dense arrays by slot so that it walks small
  // blocks of memory rather than the colliders themselves.
  struct Slot {
    Collider* collider = nullptr;
    Component* movingBody = nullptr;
    bool trigger = false;  // which grid holds it
  };

  void Sync(Collider& collider);
  // Places the collider's shape anew if its transform moved; returns whether it did.
  bool Replace(Collider& collider);
  void SetMovingBody(Collider& collider, Component* body);
  static Component* FindMovingBody(const Collider& collider);
  UniformGrid& GridHolding(const Collider& collider);
  void PlaceInGrid(Collider& collider);
  void UpdateMirror(Collider& collider);
  void FindTriggerPairs();
  bool Visible(const Collider& collider, int layerMask, bool queryTriggers) const;

  std::vector<Slot> slots_;
  std::vector<WorldShape> shapes_;  // by slot
  std::vector<Aabb> bounds_;        // by slot
  std::vector<int> freeSlots_;
  UniformGrid triggerGrid_;
  UniformGrid solidGrid_;
  TriggerTracker triggers_;
  std::vector<TriggerPair> pairs_;
  std::array<std::uint32_t, 32> collisionMasks_;
  bool anyLayerIgnored_ = false;
  std::unique_ptr<RigidBodyWorld> rigid_;
};

}  // namespace engine
