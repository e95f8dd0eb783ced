#include "render/sprite_table.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "framework/log_capture.h"
#include "render/test_sprite_table.h"

namespace {

// The atlas is painted from the table handed in at start; one handed in after that would leave
// an uploaded texture behind the atlas, so it is refused and the painted atlas stays.
TEST(SpriteTableTest, TheAtlasIsPaintedFromTheTableGivenAtStartAndALaterTableIsRefused) {
  const render::SpriteAtlas& atlas = render::Sprites();
  EXPECT_TRUE(atlas.Contains(render_test::kCoin));
  EXPECT_TRUE(atlas.Contains(render::kShineSprite));
  const std::size_t regions = atlas.regions().size();

  LogCapture log;
  render::UseSpriteTable({{.name = "Late", .paint = [](render::SpritePainter&) {}}});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(&render::Sprites(), &atlas);
  EXPECT_EQ(render::Sprites().regions().size(), regions);
}

}  // namespace
