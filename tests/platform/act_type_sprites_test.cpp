// Lives with the platform tests because theirs is the one program that links both the game
// (for the act types' names) and the renderer (for the atlas).

#include <gtest/gtest.h>

#include "game/util/enum_names.h"
#include "render/game_sprites.h"

namespace {

TEST(ActTypeSpritesTest, EveryActTypeHasAPersonIconUnderItsName) {
  const render::SpriteAtlas& atlas = render::GameSprites();
  for (const engine::EnumEntry& entry : engine::EnumNames<game::ActType>::entries) {
    EXPECT_TRUE(atlas.Contains(entry.name)) << entry.name;
  }
}

}  // namespace
