/*
 * Blends shapes into a float buffer one Fill at a time, then rounds the result to bytes in CopyTo.
 * Fill tests every texel and lays the new colour over the old, so the order of calls is the
 * stacking order.
 */
#include "render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "render/sprite_atlas.h"

namespace render {

engine::Color Paint::At(engine::Vector2 p) const {
  if (from == to) return from;
  const engine::Vector2 axis = end - start;
  // A gradient needs distinct start and end points, since their squared distance is the divisor;
  // beyond either end the colour holds.
  const float t = std::clamp(glm::dot(p - start, axis) / glm::dot(axis, axis), 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

SpritePainter::SpritePainter(int width, int height, float unit)
    : width_(width),
      height_(height),
      unit_(unit),
      pixels_(static_cast<std::size_t>(width) * height, engine::Vector4(0)) {}

void SpritePainter::Fill(const Shape& shape, const Paint& paint, float softness) {
  const float edge = 1 + softness;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const engine::Vector2 p((x + 0.5f) / unit_, (y + 0.5f) / unit_);
      const float texels = shape(p) * unit_;
      // Without softness, a texel centre on the outline gets 0.5, half a texel inside 1 and half a
      // texel outside 0.
      float coverage = std::clamp(0.5f - texels / edge, 0.0f, 1.0f);
      if (softness > 0) coverage = coverage * coverage * (3 - 2 * coverage);
      if (coverage <= 0) continue;
      const engine::Color c = paint.At(p);
      const float a = c.a * coverage;
      engine::Vector4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
      // Colours are multiplied by alpha here, as they enter the buffer.
      dst = engine::Vector4(c.r * a, c.g * a, c.b * a, a) + dst * (1 - a);
    }
  }
}

void SpritePainter::CopyTo(SpriteAtlas& atlas, const SpriteRegion& region) const {
  // The overlap of both sizes bounds the copy, so it never writes into a neighbouring sprite.
  const int w = std::min(width_, region.width), h = std::min(height_, region.height);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The added 0.5 makes the cast round to nearest: 0.5 becomes 128.
      const engine::Vector4 v = glm::clamp(At(x, y), 0.0f, 1.0f) * 255.0f + 0.5f;
      std::uint8_t* texel = atlas.Texel(region.x + x, region.y + y);
      for (int c = 0; c < 4; ++c) texel[c] = static_cast<std::uint8_t>(v[c]);
    }
  }
}

}  // namespace render
