/*
 * Checks adding sprites to the atlas and finding them by name, including what is logged when a
 * name is missing or repeated or a sprite is too wide. The log capture must exist before the calls
 * whose messages are counted.
 */
#include "render/sprite_atlas.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "framework/log_capture.h"

namespace {

using render::SpriteAtlas;
using render::SpriteRegion;

TEST(SpriteAtlasTest, MissingNamesAreLoggedOnceAndEmptyNamesNever) {
  SpriteAtlas atlas;
  atlas.Add("Dot", 4, 4);
  LogCapture log;
  EXPECT_NE(atlas.Find("Dot"), nullptr);
  EXPECT_EQ(atlas.Find("Nowhere"), nullptr);
  EXPECT_EQ(atlas.Find("Nowhere"), nullptr);
  EXPECT_EQ(atlas.Find(""), nullptr);
  // Three lookups failed, but the repeated name and the empty one add no warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"Nowhere"}));
  EXPECT_FALSE(atlas.Contains(""));
  // The white block is there for unsprited quads, opaque.
  EXPECT_EQ(atlas.Texel(atlas.white().x + 1, atlas.white().y + 1)[3], 255);
}

TEST(SpriteAtlasTest, ANameGivenTwiceKeepsTheFirstTallSpritesGrowTheAtlasAndWideOnesAreCut) {
  SpriteAtlas atlas;
  LogCapture log;
  const SpriteRegion& first = atlas.Add("Twice", 16, 16);
  const SpriteRegion& second = atlas.Add("Twice", 32, 32);
  // Same address: the second Add hands back the existing region, so its 32 x 32 size is dropped.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  const SpriteRegion& tall = atlas.Add("Tall", 600, 700);
  EXPECT_GE(atlas.height(), tall.y + tall.height);
  // Each texel takes 4 bytes, and the buffer must have grown along with the height.
  EXPECT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width()) * atlas.height() * 4);
  EXPECT_EQ(atlas.Find("Twice")->width, 16);
  EXPECT_EQ(atlas.Add("Wide", 5000, 8).width, SpriteAtlas::kWidth);
  // One error is from the repeated name and one from the cut width; growing for the tall sprite
  // logs none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
