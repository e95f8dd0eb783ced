#pragma once
// ScreenProjection: one camera's mapping between the world and screen pixels (origin
// bottom-left), taken from the matrices of a draw list: where a world point lands, and how far
// a pixel reaches at a given distance in front of the camera, so a move on screen can be made
// in the world. It holds no camera, only the numbers.

#include "engine/math.h"
#include "engine/rect_transform.h"

namespace render {

class ScreenProjection {
 public:
  ScreenProjection() = default;
  ScreenProjection(const engine::Matrix4x4& view, const engine::Matrix4x4& projection,
                   const engine::Vector2& screenSize);

  const engine::Rect& screen() const { return screen_; }
  // False for a point behind the camera, whose place on screen means nothing.
  bool ToScreen(const engine::Vector3& world, engine::Vector2& out) const;
  // World units one pixel spans at `depth` in front of the camera.
  float WorldPerPixel(float depth) const;

 private:
  engine::Matrix4x4 viewProjection_{1};
  engine::Rect screen_;
  bool orthographic_ = false;
  float halfHeightPerDepth_ = 1;  // perspective: tan of half the view angle; else the half height
};

}  // namespace render
