/*
 * Checks how a tree of canvas elements becomes screen-space quads and batches. The fixture builds
 * a scaled canvas, tests hang elements under it, and Build steps the world once before the builder
 * refills the shared list that the expectations read. Four consecutive vertices make one quad, so
 * quad q starts at vertex 4q. Canvas y grows upwards while screen y grows downwards, which flips
 * vertical positions in the expected boxes.
 */
#include "render/ui_draw_list_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "render/test_sprite_table.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 540 x 960 screen over a canvas designed for 1080 x 1920: one canvas unit is half a pixel,
// and the canvas origin (its centre) is screen pixel (270, 480).
class UiDrawListBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.input().screenSize = {540, 960};
    canvas = world.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  }

  GameObject* Element(GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = world.CreateGameObject("Element", parent, true);
    go->rectTransform()->SetSizeDelta(size);
    go->rectTransform()->SetAnchoredPosition(at);
    return go;
  }

  // The reference returned is to the fixture's own list, so the next Build overwrites what an
  // earlier one produced.
  const render::UiDrawList& Build() {
    world.Step(1.0f / 60);
    builder.Build(world, list);
    return list;
  }

  // The screen box of quad `q`: x, y of the top-left corner, then the bottom-right.
  Vector4 Box(std::size_t q) const {
    // Starts from an inverted, huge box so that the first corner replaces both limits; the order
    // of the corners does not matter.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (std::size_t i = q * 4; i < q * 4 + 4; ++i) {
      lo = glm::min(lo, list.vertices[i].position);
      hi = glm::max(hi, list.vertices[i].position);
    }
    return {lo.x, lo.y, hi.x, hi.y};
  }

  World world;
  GameObject* canvas = nullptr;
  render::UiDrawListBuilder builder;
  render::UiDrawList list;
};

TEST_F(UiDrawListBuilderTest, ImagesLandInScreenPixelsWithTintAndGroupAlpha) {
  auto* image = Element(canvas, {100, 200}, {200, 100})->AddComponent<Image>();
  image->color = {1, 0.5f, 0, 1};
  image->tint = {0.5f, 1, 1, 1};
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Build();
  ASSERT_EQ(list.quadCount(), 1u);
  // The centre lands at (270 + 100 / 2, 480 - 200 / 2) = (320, 380) and the size halves to 100 x
  // 50, giving x 270 to 370 and y 355 to 405.
  EXPECT_EQ(Box(0), Vector4(270, 355, 370, 405));
  const Color& c = list.vertices[0].color;
  // Colour and tint multiply channel by channel and the group scales alpha: red 1 * 0.5, green 0.5
  // * 1, alpha 1 * 1 * 0.5.
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_EQ(list.vertices[0].shape, static_cast<float>(render::UiShape::Solid));
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_FALSE(list.batches[0].clipped);
}

TEST_F(UiDrawListBuilderTest, LinearFillsShowOnlyTheirFilledPart) {
  struct Case {
    Image::FillMethod method;
    int origin;
    Vector4 box;
  };
  // A 200 x 100 image centred on the canvas origin, a quarter filled.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, {220, 455, 245, 505}},
      {Image::FillMethod::Horizontal, 1, {295, 455, 320, 505}},
      {Image::FillMethod::Vertical, 0, {220, 492.5f, 320, 505}},
      {Image::FillMethod::Vertical, 1, {220, 455, 320, 467.5f}},
  };
  auto* image = Element(canvas, {0, 0}, {200, 100})->AddComponent<Image>();
  image->type = Image::Type::Filled;
  image->fillAmount = 0.25f;
  // Unfilled, the image spans x 220 to 320 and y 455 to 505, so a quarter is 25 pixels across or
  // 12.5 down. Origin 0 keeps the left or bottom end, origin 1 the right or top.
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    Build();
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(Box(0), c.box) << static_cast<int>(c.method) << " from " << c.origin;
  }
}

TEST_F(UiDrawListBuilderTest, AMaskSplitsTheBatchWithItsScissorAndLaterItemsRejoin) {
  Element(canvas, {0, 600}, {100, 100})->AddComponent<Image>();
  GameObject* mask = Element(canvas, {0, 0}, {400, 200});
  mask->AddComponent<RectMask>();
  Element(mask, {0, 0}, {1000, 1000})->AddComponent<Image>();
  Element(mask, {50, 0}, {10, 10})->AddComponent<Image>();
  Element(canvas, {0, -600}, {100, 100})->AddComponent<Image>();
  Build();
  ASSERT_EQ(list.quadCount(), 4u);
  // Quad 0, quads 1 and 2, and quad 3 form the three batches: the two masked images share one, and
  // the last image returns to unclipped drawing.
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_FALSE(list.batches[0].clipped);
  EXPECT_TRUE(list.batches[1].clipped);
  EXPECT_EQ(list.batches[1].firstQuad, 1u);
  EXPECT_EQ(list.batches[1].quadCount, 2u);
  // The 400 x 200 mask is 200 x 100 pixels centred on (270, 480), so its top-left corner is (170,
  // 430).
  EXPECT_EQ(list.batches[1].scissor, (render::UiScissor{170, 430, 200, 100}));
  EXPECT_FALSE(list.batches[2].clipped);
}

TEST_F(UiDrawListBuilderTest, GlyphsSitInsideTheLabelAndArePackedOncePerCharacter) {
  auto* text = Element(canvas, {0, 0}, {600, 200})->AddComponent<Text>();
  text->text = "<color=#FF0000>A</color>AA <sprite name=" + std::string(render_test::kCoin) + ">";
  text->fontSize = 80;
  text->color = {0, 1, 0, 1};
  text->alignment = TextAnchor::MiddleCenter;
  if (!text->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  Build();
  ASSERT_EQ(list.quadCount(), 4u);  // the space draws nothing
  // The label's 600 x 200 units cover 300 x 100 pixels around (270, 480): x 120 to 420 and y 430
  // to 530.
  for (std::size_t q = 0; q < 4; ++q) {
    Vector4 box = Box(q);
    EXPECT_GE(box.x, 120);
    EXPECT_LE(box.z, 420);
    EXPECT_GE(box.y, 430);
    EXPECT_LE(box.w, 530);
  }
  // Vertices 0, 4 and 12 open quads 0, 1 and 3: the red letter, the first letter in the label's
  // own green, and the coin.
  EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(list.vertices[4].color, Color(0, 1, 0, 1));
  EXPECT_EQ(list.vertices[12].shape, static_cast<float>(render::UiShape::Sprite));
  // Both "A"s sample the same atlas texels, and a rebuild renders nothing new.
  EXPECT_EQ(list.vertices[4].uv, list.vertices[8].uv);
  EXPECT_EQ(list.vertices[0].uv, list.vertices[4].uv);
  const int version = builder.atlas().version();
  text->fontSize = 20;
  Build();
  EXPECT_EQ(builder.atlas().version(), version);
  // Size 20 is an em of 10 pixels here, so 20 is a loose upper bound on the glyph's width.
  EXPECT_LT(Box(1).z - Box(1).x, 20);
}

TEST_F(UiDrawListBuilderTest, InactiveAndTransparentElementsDrawNothing) {
  // This one is skipped because its object is inactive; the next stays active and is skipped for
  // its colour's zero alpha.
  Element(canvas, {0, 0}, {10, 10})->AddComponent<Image>()->gameObject().SetActive(false);
  Element(canvas, {0, 0}, {10, 10})->AddComponent<Image>()->color = {1, 1, 1, 0};
  Build();
  EXPECT_EQ(list.quadCount(), 0u);
}

}  // namespace
