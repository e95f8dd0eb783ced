#include "render/sprite_shapes.h"

#include <gtest/gtest.h>

#include <string>

#include "render/sprite_atlas.h"

namespace {

// Every shape paints something inside its own rectangle under the name it is given; a shape
// the renderer does not have gives no recipe at all.
TEST(SpriteShapesTest, EveryShapePaintsUnderTheGivenNameAndUnknownShapesGiveNothing) {
  render::SpriteAtlas atlas;
  for (std::string_view shape : render::ShapeNames()) {
    SCOPED_TRACE(shape);
    std::optional<render::SpriteRecipe> recipe = render::ShapeRecipe(shape, "as " + std::string(shape));
    ASSERT_TRUE(recipe.has_value());
    render::PaintSprites({*recipe}, atlas);
    const render::SpriteRegion* r = atlas.Find("as " + std::string(shape));
    ASSERT_NE(r, nullptr);
    int painted = 0;
    for (int y = 0; y < r->height; ++y) {
      for (int x = 0; x < r->width; ++x) painted += atlas.Texel(r->x + x, r->y + y)[3] > 0 ? 1 : 0;
    }
    // Even the thin streak of the shine covers a tenth of its rectangle.
    EXPECT_GT(painted, r->width * r->height / 10);
  }
  EXPECT_FALSE(render::ShapeRecipe("no_such_shape", "Nothing").has_value());
}

}  // namespace
