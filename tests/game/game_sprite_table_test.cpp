#include "game/boot/game_sprite_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/field_visitor.h"
#include "game/util/enum_names.h"

namespace {

// A name given twice would keep only its first sprite; a missing act type would draw its
// person as a plain rectangle.
TEST(GameSpriteTableTest, EveryNameIsListedOnceWithAShapeAndEveryActTypeHasAPerson) {
  std::set<std::string> names;
  for (const game::GameSprite& sprite : game::GameSpriteTable()) {
    EXPECT_TRUE(names.insert(sprite.name).second) << sprite.name << " is listed twice";
    EXPECT_FALSE(sprite.shape.empty()) << sprite.name;
  }
  for (const engine::EnumEntry& entry : engine::EnumNames<game::ActType>::entries) {
    EXPECT_TRUE(names.contains(std::string(entry.name))) << entry.name;
  }
}

}  // namespace
