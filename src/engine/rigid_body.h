#pragma once
// RigidBody: puts its object under Bullet's simulation, for the short-lived effects (ragdoll
// falls, candy fragments, glass pieces, the rope). A dynamic body moves its transform; a
// kinematic one follows its transform and pushes dynamic bodies out of its way. Its shape is
// made of the solid colliders on its object and on descendants without a body of their own.
// Forces and velocities are in world units; angular velocity in radians per second.
// A body's shape is rebuilt when those colliders change (enabled, resized), not when a child
// collider merely moves relative to the body.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class RigidBodyWorld;

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // metres per second squared over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  // How fast the simulation may move this body out of something it overlaps.
  float maxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
  void SetMaxDepenetrationVelocity(float speed) { maxDepenetrationVelocity_ = std::max(0.0f, speed); }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);

  // No effect on a kinematic body or one outside the simulation.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // A push away from `position`, fading to nothing at `radius` (0: no fading); the push is
  // aimed from `upwardsModifier` metres below the position, to throw things up as well as out.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  void Reflect(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend class RigidBodyWorld;

  void MarkShapeDirty() { shapeDirty_ = true; }
  void BuildShape();
  // Mass, kind, gravity and damping onto the Bullet body (while it is out of the world).
  void ApplyKind();
  void ApplyDamping();
  void PushPose(unsigned step);
  void PullPose();
  // Puts the Bullet body where the transform is, without motion.
  void RestAtTransform();
  void CheckMass();

  RigidBodyWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> shape_;
  std::vector<std::unique_ptr<btCollisionShape>> parts_;
  std::unique_ptr<btRigidBody> body_;
  int depth_ = 0;
  unsigned poseVersion_ = 0;
  unsigned lastPushStep_ = 0;
  bool shapeDirty_ = true;
  bool hasSolidShape_ = false;

  float mass_ = 1;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxDepenetrationVelocity_ = 1e32f;
};

}  // namespace engine
