#pragma once
// SpriteRecipe: one line of a sprite table: a sprite's name, size, slicing and the painter that
// paints it. PaintSprites() paints a whole table into an atlas in the table's order, which is
// the packing order. Which sprites there are and what they are called is the table's maker's.

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "render/sprite_atlas.h"
#include "render/sprite_painter.h"

namespace render {

struct SpriteRecipe {
  std::string name;
  int width = 128;
  int height = 128;
  float unit = 128;           // texels per painter unit
  engine::Vector4 border{0};  // left, bottom, right, top, in texels
  bool tiledEdges = false;
  std::function<void(SpritePainter&)> paint;
};

void PaintSprites(const std::vector<SpriteRecipe>& recipes, SpriteAtlas& atlas);

}  // namespace render
