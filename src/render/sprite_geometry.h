#pragma once
// SpriteGeometry: the quads that show a sprite over a rectangle: stretched whole, nine-sliced
// (corners keep their border size, edges and centre stretch, or edges repeat for sprites that
// tile them) or filled to a fraction horizontally, vertically or as a sweep round the centre.
// Rectangles are in their own space with y up; texture coordinates are atlas texels, rows from
// the top. It appends plain geometry; placing it on screen or in the world is the caller's.

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/rect_transform.h"
#include "engine/ui/image.h"
#include "render/sprite_atlas.h"

namespace render {

// Four corners in order round the quad; a triangle repeats its last corner.
struct SpriteQuad {
  std::array<engine::Vector2, 4> position;
  std::array<engine::Vector2, 4> uv;
};

void AppendSimpleSprite(const SpriteRegion& region, const engine::Rect& rect, std::vector<SpriteQuad>& out);
// `border` is left, bottom, right, top in the rectangle's units. Borders wider than the
// rectangle shrink together, keeping round corners round.
void AppendSlicedSprite(const SpriteRegion& region, const engine::Rect& rect, const engine::Vector4& border,
                        std::vector<SpriteQuad>& out);
// `origin`: a horizontal fill grows from 0 the left or 1 the right; a vertical one from 0 the
// bottom or 1 the top; a radial one starts at 0 the bottom, 1 the right, 2 the top or 3 the left.
// The sweep angle grows evenly with the amount, as a clock hand does. A sliced sprite filled
// horizontally or vertically is sliced over the part it fills (`border` as for sliced), so a
// rounded bar keeps its round ends as it grows; a radial fill always stretches the sprite.
void AppendFilledSprite(const SpriteRegion& region, const engine::Rect& rect, const engine::Vector4& border,
                        engine::ui::Image::FillMethod method, float amount, int origin, bool clockwise,
                        std::vector<SpriteQuad>& out);

}  // namespace render
