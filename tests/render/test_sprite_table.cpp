#include "render/test_sprite_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/icon_painters.h"
#include "render/sprite_table.h"
#include "render/ui_shape_painters.h"

namespace {

using render::SpritePainter;
using render::SpriteRecipe;

std::vector<SpriteRecipe> TestTable() {
  const render::icons::MoneyTones gold{render::icons::Hex(0xB86E00), render::icons::Hex(0xF2A91E),
                                       render::icons::Hex(0xFFC53A), render::icons::Hex(0xFFE88A)};
  std::vector<SpriteRecipe> recipes;
  SpriteRecipe coin;
  coin.name = render_test::kCoin;
  coin.paint = [gold](SpritePainter& p) { render::icons::PaintCoin(p, gold); };
  recipes.push_back(coin);
  SpriteRecipe gem;
  gem.name = render_test::kGem;
  gem.paint = render::icons::PaintGem;
  recipes.push_back(gem);
  recipes.push_back(
      {std::string(render_test::kButton), 128, 128, 1, {44, 52, 44, 44}, false, render::ui_shapes::PaintRoundButton});
  recipes.push_back(
      {std::string(render::kShineSprite), 64, 128, 1, {0, 0, 0, 0}, false, render::ui_shapes::PaintShine});
  return recipes;
}

class TestSpriteTable : public ::testing::Environment {
 public:
  void SetUp() override { render::UseSpriteTable(TestTable()); }
};

[[maybe_unused]] ::testing::Environment* const kTestSpriteTable =
    ::testing::AddGlobalTestEnvironment(new TestSpriteTable);

}  // namespace
