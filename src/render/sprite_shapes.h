#pragma once
// SpriteShapes: every picture the renderer can paint, by shape name ("coin_gold",
// "person_suit_blue", "round_button"), each with its size, slicing and painter. The names say
// what is painted, not what a game calls it: a game's sprite table maps its own names onto these
// shapes, and several names may share one. Painting is the atlas's, when it is built.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/sprite_recipe.h"

namespace render {

// The recipe that paints `shape` under the sprite name `name`; nothing for an unknown shape.
std::optional<SpriteRecipe> ShapeRecipe(std::string_view shape, std::string name);
// Every shape's name, in the order they are listed.
std::vector<std::string_view> ShapeNames();

}  // namespace render
