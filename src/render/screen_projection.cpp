/*
 * Joins a camera's view and projection once, then answers from the stored numbers where a world
 * point lands in pixels and how much world a pixel spans.
 */
#include "render/screen_projection.h"

namespace render {

ScreenProjection::ScreenProjection(const engine::Matrix4x4& view, const engine::Matrix4x4& projection,
                                   const engine::Vector2& screenSize)
    : viewProjection_(projection * view), screen_{0, 0, screenSize.x, screenSize.y} {
  // A perspective matrix carries -1 into w from z; an orthographic one keeps w at 1.
  orthographic_ = projection[3][3] != 0;
  // The y scale's reciprocal is the half height, so a scale of 2 gives 0.5; a zero scale falls
  // back to 1.
  halfHeightPerDepth_ = projection[1][1] != 0 ? 1 / projection[1][1] : 1;
}

bool ScreenProjection::ToScreen(const engine::Vector3& world, engine::Vector2& out) const {
  const engine::Vector4 clip = viewProjection_ * engine::Vector4(world, 1);
  // Also keeps the divisions below away from zero; `out` stays unwritten on false.
  if (clip.w <= 1e-5f) return false;
  out = {(clip.x / clip.w * 0.5f + 0.5f) * screen_.width, (clip.y / clip.w * 0.5f + 0.5f) * screen_.height};
  return true;
}

float ScreenProjection::WorldPerPixel(float depth) const {
  if (screen_.height <= 0) return 0;
  const float halfHeight = orthographic_ ? halfHeightPerDepth_ : halfHeightPerDepth_ * depth;
  return 2 * halfHeight / screen_.height;
}

}  // namespace render
