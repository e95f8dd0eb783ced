#pragma once
// SpritePainter: paints one sprite on the CPU from signed-distance shapes, layer over layer
// (source over, premultiplied), each edge anti-aliased over one texel or softened over more
// for shadows and glows. Painters work in their own units (an icon's 0..1 square, or texels)
// with y down, like the atlas rows. It keeps floats while painting and writes 8-bit texels
// once into the atlas; it knows nothing of which sprite it paints.

#include <functional>
#include <vector>

#include "engine/math.h"

namespace render {

class SpriteAtlas;
struct SpriteRegion;

// A solid colour, or a linear gradient from one colour at `start` to another at `end`.
struct Paint {
  engine::Color from;
  engine::Color to;
  engine::Vector2 start{0, 0};
  engine::Vector2 end{0, 1};

  static Paint Solid(const engine::Color& c) { return {c, c}; }
  static Paint Linear(const engine::Color& a, engine::Vector2 start, const engine::Color& b, engine::Vector2 end) {
    return {a, b, start, end};
  }
  engine::Color At(engine::Vector2 p) const;
};

class SpritePainter {
 public:
  // A signed distance in painter units, negative inside.
  using Shape = std::function<float(engine::Vector2)>;

  // `unit` is texels per painter unit: the width for an icon painted in 0..1, 1 for texels.
  SpritePainter(int width, int height, float unit);

  // Lays the shape over what is painted. `softness` (texels) widens the edge from the one
  // texel of anti-aliasing into a smooth fade.
  void Fill(const Shape& shape, const Paint& paint, float softness = 0);
  // The painted texel, premultiplied, rows from the top.
  const engine::Vector4& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void CopyTo(SpriteAtlas& atlas, const SpriteRegion& region) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  float unit_;
  std::vector<engine::Vector4> pixels_;
};

}  // namespace render
