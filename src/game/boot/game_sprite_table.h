#pragma once
// GameSpriteTable: every sprite the game names, as the table the renderer paints its atlas
// from: the money icons of each money style, the gem, a person per act type (named as the
// ActType member), the upgrade rows' icons, the hint icons and the interface's rounded shapes.
// It names and colours sprites; the painting is the renderer's painters', and handing the table
// to the renderer is the program's, at start.

#include <vector>

#include "render/sprite_recipe.h"

namespace game {

// The whole table, in packing order.
std::vector<render::SpriteRecipe> GameSpriteTable();

}  // namespace game
