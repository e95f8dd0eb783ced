#include "render/sprite_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector4;
using engine::ui::Image;
using render::SpriteQuad;
using render::SpriteRegion;

// A 100 x 80 texel sprite at (200, 300) in the atlas, with borders 20 left, 10 bottom, 30 right, 15 top.
SpriteRegion Sliced(bool tiled = false) { return {"Card", 200, 300, 100, 80, {20, 10, 30, 15}, tiled}; }

Vector4 Bounds(const SpriteQuad& q) {
  Vector2 lo(1e9f), hi(-1e9f);
  for (const Vector2& p : q.position) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x, hi.y};
}

// Twice the signed area of a quad by the shoelace formula (a triangle repeats a corner).
float Area(const SpriteQuad& q) {
  float twice = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 &a = q.position[i], &b = q.position[(i + 1) % 4];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

float TotalArea(const std::vector<SpriteQuad>& quads) {
  float sum = 0;
  for (const SpriteQuad& q : quads) sum += Area(q);
  return sum;
}

TEST(SpriteGeometryTest, SlicedCornersKeepTheirBorderWidthsAtEverySize) {
  struct Case {
    Rect rect;
    Vector4 border;  // in rect units
    float scale;     // how much the borders must shrink to fit
  };
  const Case cases[] = {
      {{0, 0, 200, 100}, {20, 10, 30, 15}, 1},
      {{-50, -40, 51, 26}, {20, 10, 30, 15}, 1},   // the middle is one unit wide and tall
      {{10, 10, 1000, 400}, {40, 20, 60, 30}, 1},  // borders twice the texels: a denser screen
      {{0, 0, 25, 100}, {20, 10, 30, 15}, 0.5f},   // too narrow: every border shrinks alike
      {{0, 0, 300, 5}, {20, 10, 30, 15}, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.width << " x " << c.rect.height);
    std::vector<SpriteQuad> quads;
    render::AppendSlicedSprite(Sliced(), c.rect, c.border, quads);
    ASSERT_FALSE(quads.empty());
    // The first quad is the lower-left corner, the last the upper-right one.
    const Vector4 lowerLeft = Bounds(quads.front()), upperRight = Bounds(quads.back());
    EXPECT_NEAR(lowerLeft.z - lowerLeft.x, c.border.x * c.scale, 1e-3f);
    EXPECT_NEAR(lowerLeft.w - lowerLeft.y, c.border.y * c.scale, 1e-3f);
    EXPECT_NEAR(upperRight.z - upperRight.x, c.border.z * c.scale, 1e-3f);
    EXPECT_NEAR(upperRight.w - upperRight.y, c.border.w * c.scale, 1e-3f);
    EXPECT_NEAR(TotalArea(quads), c.rect.width * c.rect.height, 0.01f * c.rect.width * c.rect.height);
    // Whatever the size, the corners show exactly the border texels (rows from the top).
    EXPECT_EQ(quads.front().uv[0], Vector2(200, 380));
    EXPECT_EQ(quads.front().uv[2], Vector2(220, 370));
    EXPECT_EQ(quads.back().uv[2], Vector2(300, 300));
    EXPECT_EQ(quads.back().uv[0], Vector2(270, 315));
  }
}

TEST(SpriteGeometryTest, TiledEdgesRepeatTheirMiddleInsteadOfStretchingIt) {
  // Texels shown 1:1: the 50-texel middle of the bottom edge repeats along a 500-unit side.
  std::vector<SpriteQuad> quads;
  render::AppendSlicedSprite(Sliced(true), {0, 0, 550, 80}, {20, 10, 30, 15}, quads);
  int bottomEdge = 0;
  for (const SpriteQuad& q : quads) {
    const Vector4 b = Bounds(q);
    if (b.y != 0 || b.x < 20 || b.z > 520) continue;
    ++bottomEdge;
    EXPECT_NEAR(b.z - b.x, 50, 1e-3f);
    EXPECT_EQ(q.uv[0].x, 220);
    EXPECT_EQ(q.uv[2].x, 270);
  }
  EXPECT_EQ(bottomEdge, 10);
  // An edge shorter than one middle still draws it once, squeezed.
  quads.clear();
  render::AppendSlicedSprite(Sliced(true), {0, 0, 60, 80}, {20, 10, 30, 15}, quads);
  EXPECT_EQ(quads.size(), 9u);
}

TEST(SpriteGeometryTest, RadialFillSweepsFromItsOriginByAngle) {
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    float area;           // of the unit square
    Vector2 leadingEdge;  // a point on the ray that ends the sweep, from the centre
  };
  const float tan30 = std::tan(glm::radians(30.0f));
  const Case cases[] = {
      {2, true, 0.25f, 0.25f, {1, 0}},               // from the top, clockwise: to the right
      {2, false, 0.25f, 0.25f, {-1, 0}},             // anticlockwise: to the left
      {0, true, 0.125f, 0.125f, {-1, -1}},           // from the bottom clockwise: towards the lower left
      {1, true, 1.0f / 12, tan30 / 8, {1, -tan30}},  // 30 degrees: the area is not the angle's share
      {3, true, 0.5f, 0.5f, {1, 0}},
      {2, true, 0.75f, 0.75f, {-1, 0}},
      {2, true, 1, 1, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
    std::vector<SpriteQuad> quads;
    render::AppendFilledSprite(Sliced(), {0, 0, 1, 1}, {}, Image::FillMethod::Radial360, c.amount, c.origin,
                               c.clockwise, quads);
    EXPECT_NEAR(TotalArea(quads), c.area, 1e-4f);
    // The last corner of the last piece lies on the leading ray.
    const Vector2 tip = quads.back().position[3] - Vector2(0.5f);
    const Vector2 ray = glm::normalize(c.leadingEdge);
    EXPECT_NEAR(tip.x * ray.y - tip.y * ray.x, 0, 1e-4f);
    EXPECT_GT(glm::dot(tip, ray), 0);
  }
  std::vector<SpriteQuad> none;
  render::AppendFilledSprite(Sliced(), {0, 0, 1, 1}, {}, Image::FillMethod::Radial360, 0, 0, true, none);
  EXPECT_TRUE(none.empty());
}

TEST(SpriteGeometryTest, RadialFillTexelsFollowThePositionsAcrossTheSprite) {
  std::vector<SpriteQuad> quads;
  render::AppendFilledSprite(Sliced(), {-10, -10, 20, 20}, {}, Image::FillMethod::Radial360, 0.3f, 2, true, quads);
  for (const SpriteQuad& q : quads) {
    for (int i = 0; i < 4; ++i) {
      const Vector2 f = (q.position[i] + 10.0f) / 20.0f;
      EXPECT_NEAR(q.uv[i].x, 200 + f.x * 100, 1e-3f);
      EXPECT_NEAR(q.uv[i].y, 300 + (1 - f.y) * 80, 1e-3f);
    }
  }
}

TEST(SpriteGeometryTest, AnAxisFillOfASlicedSpriteKeepsItsEndsAndAPlainOneCropsTexels) {
  std::vector<SpriteQuad> quads;
  render::AppendFilledSprite(Sliced(), {0, 0, 400, 80}, {20, 10, 30, 15}, Image::FillMethod::Horizontal, 0.5f, 0, true,
                             quads);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_NEAR(Bounds(quads.back()).z, 200, 1e-3f);
  EXPECT_NEAR(Bounds(quads.back()).z - Bounds(quads.back()).x, 30, 1e-3f);

  const SpriteRegion plain{"Bar", 0, 0, 100, 50, Vector4(0), false};
  quads.clear();
  render::AppendFilledSprite(plain, {0, 0, 200, 100}, {}, Image::FillMethod::Vertical, 0.25f, 1, true, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(Bounds(quads[0]), Vector4(0, 75, 200, 100));
  EXPECT_NEAR(quads[0].uv[0].y, 12.5f, 1e-4f);  // the quarter nearest the top of the sprite
  EXPECT_NEAR(quads[0].uv[2].y, 0, 1e-4f);
}

}  // namespace
