#include "engine/collider.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/world.h"

namespace engine {

Collider::~Collider() {
  // Only a tree freed without its hooks can get here registered. The world must not keep it,
  // and nobody may be told about a collider half torn down.
  if (physics_) physics_->Unregister(*this, false);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  NoteShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  NoteShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const { return rigidBody_; }

void Collider::ReflectCenter(FieldVisitor& v) { v.Field("center", center_); }

void Collider::ReflectCommon(FieldVisitor& v) {
  ReflectCenter(v);
  v.Field("isTrigger", isTrigger_);
}

void Collider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  NoteShapeChanged();
}

void Collider::NoteShapeChanged() {
  shapeDirty_ = true;
  if (physics_) physics_->NoteShapeChanged(*this);
}

void Collider::OnEnable() { world().physics().Register(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::OnDestroy() { world().physics().Release(*this); }

const WorldShape& Collider::worldShape() const {
  static const WorldShape nowhere;
  return physics_ ? physics_->shapes_[slot_] : nowhere;
}

const Aabb& Collider::bounds() const {
  static const Aabb nowhere;
  return physics_ ? physics_->bounds_[slot_] : nowhere;
}

bool Collider::TakePoseChange() {
  unsigned version = transform().version();
  const GameObject* parent = gameObject().parent();
  if (!shapeDirty_ && version == poseVersion_ && parent == poseParent_) return false;
  poseVersion_ = version;
  poseParent_ = parent;
  shapeDirty_ = false;
  return true;
}

void Collider::Place(WorldShape& out) const {
  const Transform& t = transform();
  const Matrix4x4& m = t.localToWorldMatrix();
  // The length of each matrix column is the object's world scale along its own axis.
  Vector3 scale(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
  PlaceShape(m, t.rotation(), scale, out);
}

}  // namespace engine
