/*
 * Checks sprites in the window by two routes: as UI, through an Image component and through an
 * inline tag in a Text label, and as a transparent item in the world's draw list. SetUp makes a
 * canvas, Element hangs a sized child on it, and Render steps the world, builds the UI list and
 * draws it over the given scene. The colour checks use wide bands, so they do not depend on one
 * exact shade.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "gles_window_test.h"
#include "render/draw_list.h"
#include "render/image.h"
#include "render/ui_draw_list_builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Sprites drawn into a real window over a blue world; runs only where a display exists. The
// canvas has no scaler, so canvas units are screen pixels and its centre is the window's.
class GlesSpriteTest : public GlesWindowTest {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 300;

  void SetUp() override {
    OpenWindow(kWidth, kHeight, "sprite test");
    if (IsSkipped() || HasFatalFailure()) return;
    world.input().screenSize = {kWidth, kHeight};
    canvas = world.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
  }
  GameObject* Element(Vector2 size) {
    GameObject* go = world.CreateGameObject("Element", canvas, true);
    go->rectTransform()->SetSizeDelta(size);
    return go;
  }

  render::Image Render(const render::DrawList& scene) {
    world.Step(1.0f / 60);
    builder.Build(world, ui);
    return DrawFrame(scene, &ui);
  }
  static render::DrawList Background() {
    render::DrawList list;
    list.clearColor = {0, 0, 1, 1};
    return list;
  }

  static bool IsBackground(const std::uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] > 215; }
  static bool IsGold(const std::uint8_t* p) { return p[0] > 200 && p[1] > 120 && p[1] < 230 && p[2] < 110; }
  static bool IsGreen(const std::uint8_t* p) { return p[1] > 140 && p[0] < 140 && p[2] < 150; }
  static int Count(const render::Image& image, bool (*match)(const std::uint8_t*)) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) n += match(Pixel(image, x, y)) ? 1 : 0;
    }
    return n;
  }

  World world;
  GameObject* canvas = nullptr;
  render::UiDrawListBuilder builder;
  render::UiDrawList ui;
};

TEST_F(GlesSpriteTest, ACoinImageShowsItsGoldAndItsRoundCornersLetTheWorldThrough) {
  // Screen x 40..160, y 90..210.
  Element({120, 120})->AddComponent<Image>()->sprite = "USD_1";
  render::Image image = Render(Background());
  ASSERT_EQ(image.width, kWidth);
  // On the face beside the mark, and on the other side of it.
  EXPECT_TRUE(IsGold(Pixel(image, 72, 150)));
  EXPECT_TRUE(IsGold(Pixel(image, 128, 150)));
  // These points lie 2 or 3 pixels inside the corners of the 120 x 120 square: (42, 92) is 2 in
  // from (40, 90). Seeing the background there shows that the sprite's clear corners are not
  // painted.
  for (auto [x, y] : {std::pair{42, 92}, {157, 92}, {42, 207}, {157, 207}}) {
    EXPECT_TRUE(IsBackground(Pixel(image, x, y))) << x << "," << y;
  }
  // Ten pixels above the image's top edge at y 90.
  EXPECT_TRUE(IsBackground(Pixel(image, 100, 80)));
  EXPECT_EQ(backend->drawCalls(), 1);
}

TEST_F(GlesSpriteTest, AnInlineSpriteDrawsItsIconInsideItsLabel) {
  auto* label = Element({200, 100})->AddComponent<Text>();
  label->fontSize = 60;
  label->alignment = TextAnchor::MiddleCenter;
  label->SetText("<sprite name=USD_2>");
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  render::Image image = Render(Background());
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The label is 100 high in the middle of 300 rows, so it covers y 100..199. The conditional
      // picks which counter to raise, and a single green pixel beyond those rows fails the test.
      if (IsGreen(Pixel(image, x, y))) (y >= 100 && y < 200 ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);
}

TEST_F(GlesSpriteTest, AWorldSpriteShowsItsShapeInItsColour) {
  // No camera transform: the sprite's 1.6 square spans most of the screen.
  render::DrawList scene = Background();
  const std::string name = "Circle";
  render::TransparentItem item;
  item.kind = render::TransparentItem::Kind::Sprite;
  // The item holds a pointer to the name, so the string must live until the frame is drawn.
  item.sprite = &name;
  // With no camera the units are clip space, 2 across the window: 1.6 reaches from -0.8 to 0.8,
  // which is x 20..180 and y 30..270. The corner checked below, (22, 32), is 2 pixels inside that.
  item.size = {1.6f, 1.6f};
  item.color = {1, 0, 0, 1};
  scene.transparent.push_back(item);
  scene.drawCalls = 1;
  render::Image image = Render(scene);
  const std::uint8_t* centre = Pixel(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[2], 16);
  // The quad's corner, outside the circle.
  EXPECT_TRUE(IsBackground(Pixel(image, 22, 32)));
  // Render also builds the canvas, but it has no elements here and so adds no draw of its own.
  EXPECT_EQ(backend->drawCalls(), 1);
}

}  // namespace
