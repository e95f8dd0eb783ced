#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "gles_window_test.h"
#include "render/draw_list.h"
#include "render/image.h"
#include "render/ui_draw_list_builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Draws a canvas into a real window over a blue world; runs only where a display exists. The
// canvas has no scaler, so canvas units are screen pixels and its centre is the window's.
class GlesUiTest : public GlesWindowTest {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 300;

  void SetUp() override {
    OpenWindow(kWidth, kHeight, "ui test");
    // A skip or a failed ASSERT returns from OpenWindow alone, so SetUp has to stop by itself
    // before it builds on a window that may not exist.
    if (IsSkipped() || HasFatalFailure()) return;
    world.input().screenSize = {kWidth, kHeight};
    canvas = world.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
  }
  // The position is the element's centre, measured from the canvas centre with y upwards, while
  // pixel rows count downwards. An element at {0, 100} sized {80, 40} has its centre at pixel
  // (100, 150 - 100 = 50).
  GameObject* Element(Vector2 at, Vector2 size) {
    GameObject* go = world.CreateGameObject("Element", canvas, true);
    go->rectTransform()->SetSizeDelta(size);
    go->rectTransform()->SetAnchoredPosition(at);
    return go;
  }

  render::Image Render() {
    world.Step(1.0f / 60);
    builder.Build(world, ui);
    render::DrawList background;
    background.clearColor = {0, 0, 1, 1};
    return DrawFrame(background, &ui);
  }

  static bool IsTextColour(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }

  World world;
  GameObject* canvas = nullptr;
  render::UiDrawListBuilder builder;
  render::UiDrawList ui;
};

TEST_F(GlesUiTest, DrawsTheImageAndTheLabelOverTheWorldInOneCall) {
  Element({0, 100}, {80, 40})->AddComponent<Image>()->color = {1, 0, 0, 1};
  auto* label = Element({0, -60}, {180, 60})->AddComponent<Text>();
  label->SetText("Arena 42%");
  label->fontSize = 24;
  label->color = {1, 1, 0, 1};
  label->alignment = TextAnchor::MiddleCenter;
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  render::Image image = Render();
  ASSERT_EQ(image.width, kWidth);

  // The image covers screen x 60..140, y 30..70; the world shows round it.
  const std::uint8_t* inImage = Pixel(image, 100, 50);
  EXPECT_GT(inImage[0], 240);
  EXPECT_LT(inImage[2], 16);
  EXPECT_GT(Pixel(image, 100, 20)[2], 240);

  // The label covers screen x 10..190, y 180..240.
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!IsTextColour(Pixel(image, x, y))) continue;
      (x >= 10 && x < 190 && y >= 180 && y < 240 ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  // The background list holds nothing to draw, so this one call carries both the image and the
  // text.
  EXPECT_EQ(backend->drawCalls(), 1);
}

TEST_F(GlesUiTest, AMaskClipsItsChildrenToItsRectangle) {
  // A 40 x 40 mask in the upper half (screen x 80..120, y 80..120) over a child four times its size.
  GameObject* mask = Element({0, 50}, {40, 40});
  mask->AddComponent<RectMask>();
  GameObject* child = world.CreateGameObject("Child", mask, true);
  child->rectTransform()->SetSizeDelta({160, 160});
  child->AddComponent<Image>()->color = {0, 1, 0, 1};
  render::Image image = Render();
  ASSERT_EQ(image.width, kWidth);
  EXPECT_GT(Pixel(image, 100, 100)[1], 240);
  // Each point lies 30 pixels from the mask's centre: 10 beyond the mask's edge, yet well within
  // the child's half size of 80. Without clipping all four would be green.
  for (auto [x, y] : {std::pair{100, 70}, {100, 130}, {70, 100}, {130, 100}}) {
    EXPECT_GT(Pixel(image, x, y)[2], 240) << x << "," << y;
  }
}

TEST_F(GlesUiTest, AGrowingAtlasKeepsEarlierGlyphsDrawable) {
  auto* label = Element({0, 0}, {200, 300})->AddComponent<Text>();
  label->fontSize = 24;
  label->color = {1, 1, 0, 1};
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  label->SetText("A");
  Render();
  const int height = builder.atlas().height();
  // Enough distinct glyphs to overflow the first atlas page, then the first one again.
  label->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  label->fontSize = 12;
  Render();
  // If the atlas did not grow, the last part would prove nothing, so the test stops here.
  ASSERT_GT(builder.atlas().height(), height);
  label->SetText("A");
  label->fontSize = 120;
  label->alignment = TextAnchor::MiddleCenter;
  render::Image image = Render();
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) lit += IsTextColour(Pixel(image, x, y)) ? 1 : 0;
  }
  // A large A fills far more than 1000 pixels when its glyph is drawn whole; atlas coordinates
  // left stale by the growth could blank or tear it.
  EXPECT_GT(lit, 1000);
}

}  // namespace
