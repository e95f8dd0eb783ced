#pragma once
// Billboard: turns its object every frame to face a camera, freely or about one of its own
// axes (a sign that stays upright turns about y). The camera is the one it is given, or else
// the first camera, by drawing order, that sees the object's layer. It moves nothing and
// leaves the scale alone. 3D labels and particles face the camera on their own; this is for
// whole objects, such as a floating text with a backing plate.

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Camera;
class Transform;

enum class PivotAxis { Free, X, Y };

class Billboard final : public Component {
 public:
  PivotAxis pivotAxis = PivotAxis::Free;
  Ref<Camera> camera;

  // The rotation an object now turned `current` takes to face a camera turned `cameraRotation`
  // about `axis`; `current` again when the camera looks straight along the pivot axis.
  static Quaternion Facing(PivotAxis axis, const Quaternion& current, const Quaternion& cameraRotation);

  void LateUpdate() override;
  void Reflect(FieldVisitor& v) override;

 private:
  Camera* FindCamera();
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::PivotAxis> {
  static constexpr EnumEntry entries[] = {{"Free", 0}, {"X", 1}, {"Y", 2}};
};
