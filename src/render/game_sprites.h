#pragma once
// GameSprites: every sprite the game names, painted on the CPU once per process from the
// sprite table (name, size, slicing, painter) into one atlas: the money icons of each money
// style, the gem, a person per act type, the upgrade rows' icons, the hint icons and the
// interface's rounded shapes.
// The atlas is built on first use and never changes after; uploading it is the backend's.

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "render/sprite_atlas.h"
#include "render/sprite_painter.h"

namespace render {

// One line of the sprite table.
struct SpriteRecipe {
  std::string name;
  int width = 128;
  int height = 128;
  float unit = 128;           // texels per painter unit
  engine::Vector4 border{0};  // left, bottom, right, top, in texels
  bool tiledEdges = false;
  std::function<void(SpritePainter&)> paint;
};

// The whole table, in packing order.
std::vector<SpriteRecipe> GameSpriteRecipes();
// Paints every recipe into the atlas.
void PaintSprites(const std::vector<SpriteRecipe>& recipes, SpriteAtlas& atlas);
// The game's atlas, painted the first time it is asked for.
const SpriteAtlas& GameSprites();

}  // namespace render
