#pragma once
// Transform: the pose of a GameObject relative to its parent. World values are derived from
// the parent chain and cached behind a dirty flag; a change marks the subtree dirty, and the
// world matrix is rebuilt only when somebody asks for it. The hierarchy itself lives on the
// GameObject; the parent/child calls here forward to it for code written against transforms.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalScale(const Vector3& s);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  // Scale along the object's own axes as seen from the world (exact without skew).
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * vec3::forward; }
  Vector3 right() const { return rotation() * vec3::right; }
  Vector3 up() const { return rotation() * vec3::up; }
  void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vector3& eulerDegrees);  // about the object's own axes
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = vec3::up) { LookAt(target.position(), worldUp); }

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // Bumped on every change of this transform or an ancestor; lets caches notice movement.
  unsigned version() const;

 protected:
  void MarkDirty();

 private:
  friend class GameObject;
  void RebuildWorld() const;

  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  mutable Matrix4x4 world_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable unsigned version_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace engine
