#pragma once
// RigidBodyWorld: the Bullet side of the physics world, made the first time a rigid body is
// enabled. It holds Bullet's dynamics world with the ground plane, the rigid bodies, the point
// constraints ropes are made of, and copies ("mirrors") of the scene's solid colliders for the
// bodies to land on and bump into. Mirrors exist only while a non-kinematic body does, and the
// simulation only runs then: kinematic bodies alone have nothing to push.
// It knows nothing of triggers (the physics world's own grid reports those), and never moves a
// collider that is not on a rigid body.

#include <map>
#include <memory>
#include <vector>

#include "engine/collision_shapes.h"
#include "engine/math.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btPoint2PointConstraint;

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;

class RigidBodyWorld {
 public:
  explicit RigidBodyWorld(PhysicsWorld& physics);
  ~RigidBodyWorld();
  RigidBodyWorld(const RigidBodyWorld&) = delete;
  RigidBodyWorld& operator=(const RigidBodyWorld&) = delete;

  void AddBody(RigidBody& body);
  // Also removes (and forgets) every constraint that holds the body.
  void RemoveBody(RigidBody& body);
  // The body's kind (kinematic or not), mass or shape changed: Bullet re-reads it.
  void Readd(RigidBody& body);
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // Adds, moves, reshapes or removes the collider's copy; ignored while mirrors are off.
  void SetMirror(Collider& collider, bool wanted);
  int mirrorCount() const;

  // Pins `a` and `b` together at a world point; returns an id, or 0 when either body is not in
  // the simulation.
  int AddPointConstraint(RigidBody& a, RigidBody& b, const Vector3& worldPivot);
  void RemoveConstraint(int id);
  bool HasConstraint(int id) const { return joints_.count(id) != 0; }

  // One fixed step: kinematic bodies follow their transforms, the world is simulated, moving
  // bodies carry their transforms. Returns whether anything was simulated.
  bool Step(float fixedDeltaTime);

 private:
  struct Mirror {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    WorldShape placed;
  };
  struct Joint {
    std::unique_ptr<btPoint2PointConstraint> constraint;
    RigidBody* a = nullptr;
    RigidBody* b = nullptr;
  };
  class LayerFilter;
  class Solver;

  void AddToDynamics(RigidBody& body);
  void Recount();
  void SetMirrorsOn(bool on);
  void RemoveMirror(Mirror& mirror);

  PhysicsWorld& physics_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<Solver> solver_;
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionShape> groundShape_;
  std::unique_ptr<btCollisionObject> ground_;

  std::vector<RigidBody*> bodies_;  // parents before children, so poses are written top-down
  int dynamicCount_ = 0;
  std::vector<Mirror> mirrors_;  // by collider slot
  bool mirrorsOn_ = false;
  std::map<int, Joint> joints_;
  int nextJointId_ = 1;
  unsigned stepCount_ = 0;
};

}  // namespace engine
