/*
 * Writes the current virtual camera's pose to this object's transform in LateUpdate, mixed with a
 * stored start pose while a blend runs.
 */
#include "game/input/camera_rig.h"

#include "engine/ease.h"
#include "engine/field_visitor.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace game {

void CameraRig::Reflect(engine::FieldVisitor& v) { v.Field("defaultBlend", defaultBlend); }

void CameraRig::LateUpdate() {
  VirtualCamera* current = VirtualCamera::Current();
  if (!current) {
    // Forgetting the old view makes the next one a cut.
    active_.reset();
    return;
  }
  if (active_.get() != current) {
    // The first view of a run is a cut; later changes glide from wherever the camera is now.
    if (active_ && defaultBlend > 0) {
      blendFrom_ = {transform().position(), transform().rotation()};
      blendLeft_ = defaultBlend;
    } else {
      blendLeft_ = 0;
    }
    active_ = current;
  }
  // Read anew each frame, so a blend heads for a view that may itself be moving.
  CameraPose target = current->State();
  if (blendLeft_ > 0) {
    blendLeft_ = std::max(0.0f, blendLeft_ - world().time().unscaledDeltaTime);
    // With defaultBlend 1 and 0.75 s left, linear progress 0.25 eases to 0.125.
    float t = engine::EaseValue(engine::Ease::InOutQuad, 1 - blendLeft_ / defaultBlend);
    target.position = blendFrom_.position + (target.position - blendFrom_.position) * t;
    target.rotation = engine::Slerp(blendFrom_.rotation, target.rotation, t);
  }
  transform().SetPositionAndRotation(target.position, target.rotation);
}

}  // namespace game
