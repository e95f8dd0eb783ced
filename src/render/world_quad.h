#pragma once
// WorldQuadVertex: one corner of a blended quad already placed in world space: a glyph of a
// 3D label or one particle. Glyphs and every particle shape share this one format, told apart
// per vertex, so that all the labels and particles a camera sees go out in one draw. Plain data.

#include <cstdint>

#include "engine/math.h"

namespace render {

// What the fragment shader draws across a quad. Glyphs read the glyph atlas, icons the sprite
// atlas; the others are worked out from the 0..1 coordinates across the quad.
enum class WorldQuadShape : std::uint8_t { Glyph, SoftDot, Disc, Star, Square, Icon };

struct WorldQuadVertex {
  engine::Vector3 position{0};
  engine::Vector2 uv{0};  // atlas texels for glyphs and icons, 0..1 across the quad otherwise
  engine::Color color;    // straight alpha
  engine::Color outline{0, 0, 0, 0};
  float shape = 0;           // a WorldQuadShape, as the shader reads it
  float outlineEdge = 0.5f;  // glyphs: the distance-field value where the rim ends (0.5: none)
};

}  // namespace render
