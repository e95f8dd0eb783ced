/*
 * Stores a local pose and derives the world pose from the parent chain on demand. Setters write
 * local values and call MarkDirty; world getters go through RebuildWorld, which brings the
 * ancestors up to date first. World setters convert into the parent's space and then use the local
 * setters.
 */
#include "engine/transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/game_object.h"

namespace engine {

Transform::Transform() = default;

void Transform::MarkDirty() {
  // Counted even when already dirty, so version() notices each change between two rebuilds.
  ++version_;
  // This holds because rebuilding a child first rebuilds its ancestors: no clean node sits under a
  // dirty one.
  if (dirty_) return;  // a dirty node's subtree is dirty already
  dirty_ = true;
  for (auto& child : gameObject().children()) child->transform().MarkDirty();
}

void Transform::RebuildWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
  const GameObject* parent = gameObject().parent();
  if (parent) {
    const Transform& p = parent->transform();
    world_ = p.localToWorldMatrix() * local;
    // Rotation is composed on its own, since a matrix that also holds scale does not give it
    // directly.
    worldRotation_ = p.rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// Sums the chain because MarkDirty may stop before reaching descendants. With a dirty parent at 3
// and child at 5, moving the parent takes the child's sum from 8 to 9. Compare values for
// inequality only; one change can add more than 1.
unsigned Transform::version() const {
  unsigned v = version_;
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) v += p->transform().version_;
  return v;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing keeps rounding errors from building up over repeated Rotate calls.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  RebuildWorld();
  return world_;
}

// Inverted anew on each call, so keep the result when converting many points. The matrix must be
// invertible: no zero scale along the chain.
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  RebuildWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  const Matrix4x4& m = localToWorldMatrix();
  // Remove the rotation, leaving scale (and any skew) along the object's own axes.
  glm::mat3 scaleMatrix = glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(m);
  return {scaleMatrix[0][0], scaleMatrix[1][1], scaleMatrix[2][2]};
}

// Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0, 0).
void Transform::SetPosition(const Vector3& p) {
  const GameObject* parent = gameObject().parent();
  if (parent) {
    SetLocalPosition(Vector3(parent->transform().worldToLocalMatrix() * Vector4(p, 1)));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(const Quaternion& q) {
  const GameObject* parent = gameObject().parent();
  if (parent) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(glm::inverse(parent->transform().rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetRotation(q);
  SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

// Multiplying on the right makes the turn happen about the object's own axes.
void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 direction = worldTarget - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::length2(direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObject().GetChild(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* c = gameObject().Find(path);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }

void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }

void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(1 << 30); }

}  // namespace engine
