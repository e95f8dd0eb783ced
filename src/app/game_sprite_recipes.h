#pragma once
// GameSpriteRecipes: the game's sprite table turned into the renderer's recipes, each game name
// painted as its shape; the program hands them to the renderer before it first draws. A name
// whose shape the renderer does not have is logged as an error and left out, so it draws as a
// missing sprite.

#include <vector>

#include "render/sprite_recipe.h"

namespace app {

std::vector<render::SpriteRecipe> GameSpriteRecipes();

}  // namespace app
