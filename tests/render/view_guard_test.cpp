// The draw list builder with a view guard: what hides the player fades, labels stay whole on
// screen and off the HUD, camera-facing pictures fade under the HUD, and none of it allocates.

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/world.h"
#include "render/allocation_counter.h"
#include "render/draw_list_builder.h"
#include "render/screen_projection.h"
#include "render/test_sprite_table.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kScreen{540, 960};

// The game's high camera behind a player at the origin; the HUD's top band covers the screen's top fifth.
class ViewGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->transform().SetPosition({0, 20, -15});
    cam->transform().LookAt(Vector3(0, 0, 2));
    camera = cam->AddComponent<engine::Camera>();
    camera->SetFieldOfView(40);
    guard.hasPlayer = true;
    guard.playerFeet = Vector3(0);
    // Screen y counts up from the bottom here: the band starts at 960 * 4 / 5 = 768 and its 192
    // pixels end at the top edge.
    guard.hud = {{0, 768, 540, 192}};
    // The builder is given the guard's address, so tests can change its fields between builds
    // without setting it again.
    builder.SetGuard(&guard);
    // Nothing here steps the world, so the frame time is written by hand; 60 builds then stand for
    // one second.
    world.time().unscaledDeltaTime = 1.0f / 60;
  }

  engine::MeshRenderer* AddWall(const Vector3& position, const Vector3& scale) {
    GameObject* object = world.CreateGameObject("wall");
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    return object->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, engine::Material{});
  }

  engine::TextMesh* AddLabel(const Vector3& position) {
    GameObject* object = world.CreateGameObject("label");
    object->transform().SetPosition(position);
    auto* label = object->AddComponent<engine::TextMesh>();
    label->SetText("20/40");
    return label;
  }

  // The screen rectangle of every label quad drawn.
  engine::Rect LabelsOnScreen() const {
    // Uses the matrices the last Build left in the list, so it measures the quads as drawn. It
    // takes in every quad vertex, so only labels may be in the scene; with none drawn the size
    // comes out negative.
    const render::ScreenProjection projection(list.view, list.projection, kScreen);
    Vector2 low(1e9f), high(-1e9f);
    for (const render::WorldQuadVertex& v : list.quadVertices) {
      Vector2 p;
      EXPECT_TRUE(projection.ToScreen(v.position, p));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  // Repeats whole builds into the same list so that a gradual fade can settle; only the last frame
  // is left to check.
  const render::DrawList& Build(int frames = 1) {
    for (int i = 0; i < frames; ++i) builder.Build(world, *camera, kScreen, list);
    return list;
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  render::ViewGuard guard;
  render::DrawListBuilder builder;
  render::DrawList list;
};

TEST_F(ViewGuardTest, ABuildingBetweenTheCameraAndThePlayerIsDrawnSeeThroughWhileItHidesHim) {
  // The line from the camera at (0, 20, -15) to the feet at the origin passes z = -5 at a height
  // of about 6.7, below the top of this wall at 8.
  AddWall({0, 4, -5}, {12, 8, 1});
  AddWall({10, 4, 6}, {4, 8, 4});  // off to the side: stays as it is
  Build(60);
  // A faded wall leaves the opaque instances for the transparent list, so the two lists together
  // still account for both walls.
  ASSERT_EQ(list.transparent.size(), 1u);
  EXPECT_FLOAT_EQ(list.transparent[0].color.a, render::OccluderFade::kFadedAlpha);
  EXPECT_EQ(list.instances.size(), 1u);

  // The line to the new position crosses z = -5 at x of about 13.3, well past the wall's edge at
  // 6, so the wall must turn opaque again.
  guard.playerFeet = Vector3(20, 0, 0);
  Build(60);
  EXPECT_TRUE(list.transparent.empty());
  EXPECT_EQ(list.instances.size(), 2u);
}

TEST_F(ViewGuardTest, AFocusShotWithoutThePlayerFadesNothing) {
  AddWall({0, 4, -5}, {12, 8, 1});
  // The feet stay at the origin behind the wall, so this flag alone has to stop the fade.
  guard.hasPlayer = false;
  Build(60);
  EXPECT_TRUE(list.transparent.empty());
}

TEST_F(ViewGuardTest, ALabelCutByTheScreenEdgeIsDrawnWholeInside) {
  engine::TextMesh* label = AddLabel({0, 0.5f, 4});
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  // Its anchor just inside the right edge: half of the text would hang off the screen.
  const Vector3 edge = camera->ScreenToWorldPoint({kScreen.x - 2, 480, 22}, kScreen);
  label->transform().SetPosition(edge);
  Build();
  const engine::Rect drawn = LabelsOnScreen();
  EXPECT_GE(drawn.x, 0);
  EXPECT_LE(drawn.x + drawn.width, kScreen.x);
  // Ending close to the edge shows that the label is moved in only about as far as it needs.
  EXPECT_NEAR(drawn.x + drawn.width, kScreen.x, 8);

  // The control case: without a guard the same label runs past the right edge, so the shift above
  // was the guard's doing.
  builder.SetGuard(nullptr);
  Build();
  EXPECT_GT(LabelsOnScreen().x + LabelsOnScreen().width, kScreen.x);
}

TEST_F(ViewGuardTest, ALabelUnderTheHudIsNotDrawnAndOneBelowItIs) {
  engine::TextMesh* label = AddLabel(Vector3(0));
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  // A height of 900 lies inside the band from 768 to 960, while the 600 used below is clear of it.
  label->transform().SetPosition(camera->ScreenToWorldPoint({270, 900, 30}, kScreen));
  Build();
  EXPECT_TRUE(list.quadVertices.empty());
  label->transform().SetPosition(camera->ScreenToWorldPoint({270, 600, 30}, kScreen));
  Build();
  ASSERT_FALSE(list.quadVertices.empty());
  EXPECT_FLOAT_EQ(list.quadVertices[0].color.a, 1);
}

TEST_F(ViewGuardTest, ACountdownRingFadesUnderTheHudButAZoneOnTheGroundDoesNot) {
  auto* ring = world.CreateGameObject("ring")->AddComponent<engine::SpriteRenderer>();
  ring->SetSprite(std::string(render_test::kCoin));
  ring->transform().SetPosition(camera->ScreenToWorldPoint({270, 900, 30}, kScreen));
  ring->transform().SetRotation(camera->transform().rotation());
  auto* zone = world.CreateGameObject("zone")->AddComponent<engine::SpriteRenderer>();
  zone->SetSprite(std::string(render_test::kCoin));
  // Zeroing y drops the ring's point straight down to the ground, and the quarter turn below lays
  // the sprite flat instead of facing the camera.
  zone->transform().SetPosition(camera->ScreenToWorldPoint({270, 900, 30}, kScreen) * Vector3(1, 0, 1));
  zone->transform().SetEulerAngles({90, 0, 0});
  zone->SetSize({20, 20});
  Build();
  ASSERT_EQ(list.transparent.size(), 1u);
  // The matrix tells which of the two sprites is left, since both show the same picture.
  EXPECT_EQ(list.transparent[0].world, zone->transform().localToWorldMatrix());
}

TEST_F(ViewGuardTest, GuardedFramesAllocateNothing) {
  AddWall({0, 4, -5}, {12, 8, 1});
  // The integer division makes five rows of six: i = 7 lands at x = -6, z = 3.
  for (int i = 0; i < 30; ++i) AddWall({(i % 6) * 3.0f - 9, 0.5f, (i / 6) * 3.0f}, Vector3(1));
  for (int i = 0; i < 10; ++i) AddLabel({(i % 5) * 4.0f - 8, 0.5f, (i / 5) * 20.0f});
  Build(3);
  // Counting starts after three warm-up frames, so buffers that grow on first use are not held
  // against the steady frames.
  render::AllocationCounter counter;
  Build(5);
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
