#pragma once
// Collider: the base of the box, sphere and capsule colliders (and of the character
// controller). A collider is in the physics world while it is active and enabled: it joins in
// OnEnable and leaves in OnDisable, and follows its transform as it moves, turns and scales.
// A trigger collider reports enter / stay / exit to the components of both objects when a moving
// body overlaps it; a solid one blocks character controllers, ray casts and rigid bodies.
// A collider does not simulate anything itself; that is the physics world's and Bullet's.

#include "engine/collision_shapes.h"
#include "engine/component.h"

namespace engine {

class CharacterController;
class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  ~Collider() override;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);

  // The rigid body this collider moves with (on its object or the nearest ancestor), while the
  // collider is in the physics world.
  RigidBody* attachedRigidbody() const;
  // The rigid body or character controller that makes this collider a moving body, or null for
  // a collider that stands still as far as triggers are concerned.
  Component* movingBody() const { return movingBody_; }

  // The collider in world space, and the box around it, where the last physics sync (or its own
  // controller's move) placed them; empty while the collider is not in the world.
  const WorldShape& worldShape() const;
  const Aabb& bounds() const;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider() = default;
  // Places the shape in the world. `scale` is the size of the object's scale along its own axes.
  virtual void PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                          WorldShape& out) const = 0;
  // Binds the fields every collider has; subclasses call it from their Reflect.
  void ReflectCommon(FieldVisitor& v);
  void ReflectCenter(FieldVisitor& v);
  PhysicsWorld* physics() const { return physics_; }
  // Tells the physics world that a field that shapes the collider has changed.
  void NoteShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class RigidBodyWorld;

  // Whether the transform (or a field) changed since the shape was last placed; from now on it
  // counts as placed.
  bool TakePoseChange();
  void Place(WorldShape& out) const;

  PhysicsWorld* physics_ = nullptr;  // set while registered
  int slot_ = -1;
  Component* movingBody_ = nullptr;
  RigidBody* rigidBody_ = nullptr;  // movingBody_ when it is a rigid body
  unsigned poseVersion_ = 0;
  const GameObject* poseParent_ = nullptr;
  bool shapeDirty_ = true;

  Vector3 center_{0};
  bool isTrigger_ = false;
};

}  // namespace engine
