#include "render/world_sprite_mesh.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "framework/log_capture.h"
#include "render/draw_list.h"
#include "render/sprite_atlas.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using render::TransparentItem;

// An atlas with one sliced sprite of 40-texel borders (0.4 world units at the default density)
// and one plain sprite.
class WorldSpriteMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas.Add("Tile", 128, 128, {40, 40, 40, 40});
    atlas.Add("Dot", 32, 32);
  }
  void AddSprite(const std::string& name, Vector2 size, engine::Vector4 border = engine::Vector4(0),
                 engine::Matrix4x4 world = engine::Matrix4x4(1)) {
    names.push_back(name);
    TransparentItem item;
    item.kind = TransparentItem::Kind::Sprite;
    item.sprite = &names.back();
    item.size = size;
    item.border = border;
    item.world = world;
    item.color = {1, 0.5f, 0, 1};
    list.transparent.push_back(item);
  }
  void AddMesh() { list.transparent.push_back(TransparentItem{}); }
  void Build() { mesh.Build(list, atlas); }
  // Width and depth on the ground of quad `q` (the sprite lies in its local XY plane).
  Vector2 Extent(std::size_t q) const {
    Vector2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = q * 4; i < q * 4 + 4; ++i) {
      lo = glm::min(lo, Vector2(mesh.vertices()[i].position));
      hi = glm::max(hi, Vector2(mesh.vertices()[i].position));
    }
    return hi - lo;
  }

  render::SpriteAtlas atlas;
  std::deque<std::string> names;  // a deque: the items point at its names
  render::DrawList list;
  render::WorldSpriteMesh mesh;
};

TEST_F(WorldSpriteMeshTest, ASlicedSpriteKeepsThinBordersAtItsDrawnSize) {
  struct Case {
    Vector2 size;
    engine::Vector4 border;
    float corner;  // drawn corner size
  };
  const Case cases[] = {
      {{4, 4}, engine::Vector4(0), 0.4f},  // the sprite's own borders, at 100 texels per unit
      {{12, 3}, engine::Vector4(0), 0.4f},
      {{4, 4}, engine::Vector4(0.25f), 0.25f},   // the renderer's borders win
      {{0.4f, 0.4f}, engine::Vector4(0), 0.2f},  // too small: the borders shrink to fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
    list.transparent.clear();
    AddSprite("Tile", c.size, c.border);
    Build();
    ASSERT_GE(mesh.quadCount(), 4u);
    EXPECT_NEAR(Extent(0).x, c.corner, 1e-4f);
    EXPECT_NEAR(Extent(0).y, c.corner, 1e-4f);
    EXPECT_NEAR(Extent(mesh.quadCount() - 1).x, c.corner, 1e-4f);
  }
}

TEST_F(WorldSpriteMeshTest, QuadsLandInTheWorldWithTheItemColourAndRunsStayContiguous) {
  const engine::Matrix4x4 moved = glm::translate(engine::Matrix4x4(1), Vector3(10, 0, 5));
  AddSprite("Dot", {2, 1}, engine::Vector4(0), moved);
  AddMesh();
  AddSprite("Tile", {4, 4});
  AddSprite("Dot", {1, 1});
  Build();
  EXPECT_EQ(mesh.FirstQuad(0), 0u);
  EXPECT_EQ(mesh.FirstQuad(1), 1u);
  EXPECT_EQ(mesh.FirstQuad(2), 1u);  // the mesh between has no quads
  EXPECT_EQ(mesh.FirstQuad(3), 10u);
  EXPECT_EQ(mesh.FirstQuad(4), 11u);
  const render::SpriteVertex& first = mesh.vertices()[0];
  EXPECT_EQ(first.position, Vector3(9, -0.5f, 5));
  EXPECT_EQ(first.color, engine::Color(1, 0.5f, 0, 1));
  const render::SpriteRegion& dot = *atlas.Find("Dot");
  EXPECT_EQ(first.uv, Vector2(dot.x, dot.y + dot.height));
}

TEST_F(WorldSpriteMeshTest, AnUnknownSpriteIsAPlainRectangleAndWarnsOnce) {
  LogCapture log;
  AddSprite("Missing", {2, 2});
  AddSprite("Missing", {1, 1});
  Build();
  ASSERT_EQ(mesh.quadCount(), 2u);
  const render::SpriteRegion& white = atlas.white();
  for (const render::SpriteVertex& v : mesh.vertices()) {
    EXPECT_GE(v.uv.x, white.x);
    EXPECT_LE(v.uv.x, white.x + white.width);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
