/*
 * Registers a GoogleTest environment during static initialisation whose SetUp hands the renderer a
 * table of four shape recipes, so tests that look sprites up by the shared names depend on this
 * being linked into their binary.
 */
#include "render/test_sprite_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/sprite_shapes.h"
#include "render/sprite_table.h"

namespace {

std::vector<render::SpriteRecipe> TestTable() {
  std::vector<render::SpriteRecipe> recipes;
  recipes.push_back(*render::ShapeRecipe("coin_gold", std::string(render_test::kCoin)));
  recipes.push_back(*render::ShapeRecipe("gem", std::string(render_test::kGem)));
  recipes.push_back(*render::ShapeRecipe("round_button", std::string(render_test::kButton)));
  recipes.push_back(*render::ShapeRecipe("shine", std::string(render::kShineSprite)));
  return recipes;
}

class TestSpriteTable : public ::testing::Environment {
 public:
  void SetUp() override { render::UseSpriteTable(TestTable()); }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kTestSpriteTable =
    ::testing::AddGlobalTestEnvironment(new TestSpriteTable);

}  // namespace
