#pragma once
// The process's sprite atlas, which every builder and backend draws its sprites from. The
// renderer names no sprite but the streak a UIShiny sweeps (kShineSprite): which sprites there
// are and their names are the table the program hands to UseSpriteTable() at start (the game's
// names painted as the shapes of sprite_shapes.h). The atlas is painted from that table the first time Sprites() is
// asked for and never changes after, since a backend uploads it once; a table handed in later is refused with a
// warning. Without a table the atlas holds only its white block.

#include <string_view>
#include <vector>

#include "render/sprite_atlas.h"
#include "render/sprite_recipe.h"

namespace render {

// The sprite laid over an image with a UIShiny; the table gives it under this name.
inline constexpr std::string_view kShineSprite = "Shine";

void UseSpriteTable(std::vector<SpriteRecipe> recipes);
const SpriteAtlas& Sprites();

}  // namespace render
