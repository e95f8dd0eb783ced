#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_shiny.h"
#include "engine/world.h"
#include "framework/log_capture.h"
#include "render/sprite_table.h"
#include "render/test_sprite_table.h"
#include "render/ui_draw_list_builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 400 x 400 screen and a canvas without a scaler: canvas units are pixels and the canvas
// origin is screen pixel (200, 200).
class UiSpriteDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.input().screenSize = {400, 400};
    canvas = world.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
  }
  Image* AddImage(std::string_view sprite, Vector2 size, Image::Type type = Image::Type::Simple) {
    GameObject* go = world.CreateGameObject("Image", canvas, true);
    go->rectTransform()->SetSizeDelta(size);
    auto* image = go->AddComponent<Image>();
    image->sprite = sprite;
    image->type = type;
    return image;
  }
  // Frames of at most a tenth of a second: the world caps a longer one.
  const render::UiDrawList& Build(float seconds = 1.0f / 60) {
    for (; seconds > 1e-6f; seconds -= 0.1f) world.Step(std::min(seconds, 0.1f));
    builder.Build(world, list);
    return list;
  }
  // x, y of the top-left corner, then the bottom-right, in screen pixels; u, v the same in texels.
  Vector4 Box(std::size_t q) const {
    return Span(q, [](const render::UiVertex& v) { return v.position; });
  }
  Vector4 Texels(std::size_t q) const {
    return Span(q, [](const render::UiVertex& v) { return v.uv; });
  }
  template <class Get>
  Vector4 Span(std::size_t q, Get get) const {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (std::size_t i = q * 4; i < q * 4 + 4; ++i) {
      lo = glm::min(lo, get(list.vertices[i]));
      hi = glm::max(hi, get(list.vertices[i]));
    }
    return {lo.x, lo.y, hi.x, hi.y};
  }
  float Shape(std::size_t q) const { return list.vertices[q * 4].shape; }
  static float ShapeOf(render::UiShape s) { return static_cast<float>(s); }

  World world;
  GameObject* canvas = nullptr;
  render::UiDrawListBuilder builder;
  render::UiDrawList list;
};

TEST_F(UiSpriteDrawTest, ImagesShowTheirSpriteAndUnknownOnesASolidRectangleWithOneWarning) {
  LogCapture log;
  AddImage(render_test::kCoin, {100, 100});
  AddImage(render_test::kButton, {300, 100}, Image::Type::Sliced);
  AddImage("NoSuchSprite", {50, 50});
  AddImage("", {50, 50});
  Build();
  Build();
  const render::SpriteRegion& coin = *render::Sprites().Find(render_test::kCoin);
  ASSERT_EQ(list.quadCount(), 1u + 9u + 1u + 1u);
  EXPECT_EQ(Shape(0), ShapeOf(render::UiShape::Sprite));
  EXPECT_EQ(Box(0), Vector4(150, 150, 250, 250));
  EXPECT_EQ(Texels(0), Vector4(coin.x, coin.y, coin.x + coin.width, coin.y + coin.height));
  for (std::size_t q = 1; q < 10; ++q) EXPECT_EQ(Shape(q), ShapeOf(render::UiShape::Sprite));
  EXPECT_EQ(Shape(10), ShapeOf(render::UiShape::Solid));
  EXPECT_EQ(Shape(11), ShapeOf(render::UiShape::Solid));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"NoSuchSprite"}));
  // Sprites, solids and glyphs share the one batch: a canvas stays one draw.
  EXPECT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.sprites, &render::Sprites());
}

TEST_F(UiSpriteDrawTest, SlicedBordersKeepTheirWidthAndTheMultiplierThinsThem) {
  const render::SpriteRegion& button = *render::Sprites().Find(render_test::kButton);
  struct Case {
    Vector2 size;
    float multiplier;
    float left;  // drawn width of the left border, in pixels
  };
  const Case cases[] = {
      {{300, 120}, 1, button.border.x},
      {{120, 300}, 1, button.border.x},
      {{300, 120}, 2, button.border.x / 2},
      {{40, 40}, 1, button.border.x * 40 / (button.border.y + button.border.w)},  // shrunk to fit
  };
  Image* image = AddImage(render_test::kButton, {1, 1}, Image::Type::Sliced);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " at " << c.multiplier);
    image->rectTransform()->SetSizeDelta(c.size);
    image->pixelsPerUnitMultiplier = c.multiplier;
    Build();
    ASSERT_EQ(list.quadCount(), 9u);
    EXPECT_NEAR(Box(0).z - Box(0).x, c.left, 1e-3f);
    EXPECT_NEAR(Box(8).z - Box(0).x, c.size.x, 1e-3f);
    EXPECT_NEAR(Box(0).w - Box(8).y, c.size.y, 1e-3f);
  }
}

TEST_F(UiSpriteDrawTest, InlineSpritesDrawTheirIconInTheLineAndMissingOnesNothing) {
  LogCapture log;
  GameObject* go = world.CreateGameObject("Label", canvas, true);
  go->rectTransform()->SetSizeDelta({380, 100});
  auto* text = go->AddComponent<Text>();
  text->text = "<color=#FF0000>ab</color><sprite name=" + std::string(render_test::kGem) + "><sprite name=Nope>";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleLeft;
  if (!text->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  Build();
  ASSERT_EQ(list.quadCount(), 3u);
  EXPECT_EQ(Shape(2), ShapeOf(render::UiShape::Sprite));
  const Vector4 icon = Box(2), letter = Box(1);
  EXPECT_NEAR(icon.z - icon.x, icon.w - icon.y, 1e-3f);  // the gem's square
  EXPECT_GT(icon.w - icon.y, 30);                        // about the line's height
  EXPECT_LT(icon.w - icon.y, 60);
  EXPECT_GT(icon.x, (letter.x + letter.z) / 2);  // after the letters, on their line
  EXPECT_LT(icon.y, letter.w);
  EXPECT_GT(icon.w, letter.y);
  // Icons keep their own colours rather than the run's.
  EXPECT_EQ(list.vertices[8].color, Color(1, 1, 1, 1));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(UiSpriteDrawTest, AShinySweepsAStreakClippedToItsImageThenRests) {
  Image* button = AddImage(render_test::kButton, {200, 100}, Image::Type::Sliced);
  auto* shiny = button->gameObject().AddComponent<UIShiny>();
  shiny->duration = 1;
  shiny->interval = 3;
  shiny->width = 0.25f;
  shiny->brightness = 0.5f;
  const render::SpriteRegion& shine = *render::Sprites().Find(render::kShineSprite);

  // Just entered: the 50-pixel streak's left edge is at -150 + 0.05 * 250, only its right
  // 12.5 pixels are over the image, and only the matching quarter of its texels is shown.
  Build(0.05f);
  ASSERT_EQ(list.quadCount(), 10u);
  EXPECT_EQ(Shape(9), ShapeOf(render::UiShape::Sprite));
  EXPECT_NEAR(Box(9).x, 100, 1e-3f);
  EXPECT_NEAR(Box(9).z, 112.5f, 1e-3f);
  EXPECT_EQ(Box(9).y, 150);
  EXPECT_EQ(Box(9).w, 250);
  EXPECT_NEAR(Texels(9).x, shine.x + 0.75f * shine.width, 1e-3f);
  EXPECT_NEAR(Texels(9).z, shine.x + shine.width, 1e-3f);
  EXPECT_FLOAT_EQ(list.vertices[36].color.a, 0.5f);

  Build(0.45f);  // half way: whole, centred
  ASSERT_EQ(list.quadCount(), 10u);
  EXPECT_NEAR(Box(9).x, 175, 1e-3f);
  EXPECT_NEAR(Box(9).z, 225, 1e-3f);

  Build(1);  // resting between sweeps
  EXPECT_EQ(list.quadCount(), 9u);
  Build(2.6f);  // the next sweep has begun
  EXPECT_EQ(list.quadCount(), 10u);
  shiny->SetEnabled(false);
  Build();
  EXPECT_EQ(list.quadCount(), 9u);
}

}  // namespace
