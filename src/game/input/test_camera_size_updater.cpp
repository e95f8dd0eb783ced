/*
 * Limits a requested offset and writes it to the linked virtual camera as a vector along forward.
 */
#include "game/input/test_camera_size_updater.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "game/input/virtual_camera.h"

namespace game {

void TestCameraSizeUpdater::Reflect(engine::FieldVisitor& v) {
  v.Field("cameraOffsetExtension", cameraOffsetExtension);
}

void TestCameraSizeUpdater::SetCameraOffsetValue(float v) {
  // The limited value is kept even without a linked camera; -200 is stored as -150.
  offsetValue = std::clamp(v, kMinOffset, kMaxOffset);
  if (cameraOffsetExtension) cameraOffsetExtension->cameraOffset = engine::vec3::forward * offsetValue;
}

}  // namespace game
