// The window tests draw the game's own sprites, as the program does: its table is handed to the
// renderer before any test runs.

#include <gtest/gtest.h>

#include "app/game_sprite_recipes.h"
#include "render/sprite_table.h"

namespace {

class GameSpriteTable : public ::testing::Environment {
 public:
  void SetUp() override { render::UseSpriteTable(app::GameSpriteRecipes()); }
};

[[maybe_unused]] ::testing::Environment* const kGameSpriteTable =
    ::testing::AddGlobalTestEnvironment(new GameSpriteTable);

}  // namespace
