/*
 * Asks the renderer for a recipe for each table row's shape under that row's name, keeping table
 * order.
 */
#include "app/game_sprite_recipes.h"

#include <optional>

#include "engine/log.h"
#include "game/boot/game_sprite_table.h"
#include "render/sprite_shapes.h"

namespace app {

std::vector<render::SpriteRecipe> GameSpriteRecipes() {
  std::vector<render::SpriteRecipe> recipes;
  for (game::GameSprite& sprite : game::GameSpriteTable()) {
    std::optional<render::SpriteRecipe> recipe = render::ShapeRecipe(sprite.shape, sprite.name);
    if (recipe) {
      recipes.push_back(std::move(*recipe));
    } else {
      // The loop carries on after a failure, so three rows with one unknown shape still give two
      // recipes.
      engine::Log::Error("Sprite '{0}' asks for the shape '{1}', which the renderer does not paint.", sprite.name,
                         sprite.shape);
    }
  }
  return recipes;
}

}  // namespace app
