/*
 * Draws text labels and particle bursts through the real renderer into a window and judges the
 * result by counting pixels of a given colour in the frame read back. The fixture opens the window
 * and places a camera; a test then adds its objects, calls Render once and hands the picture to
 * Count with a colour test and a band of rows. The colour tests leave wide margins, so small
 * shifts in shade do not decide the outcome.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "gles_window_test.h"
#include "render/image.h"
#include "render/world_renderer.h"

using namespace engine;

namespace {

// Draws 3D labels and particles into a real window over a plain blue sky; runs only where a
// display exists. The camera looks along +z at the origin from 10 units away.
class GlesWorldQuadTest : public GlesWindowTest {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 300;

  void SetUp() override {
    OpenWindow(kWidth, kHeight, "world quad test");
    // A skip or a fatal failure inside OpenWindow returns from that function alone, so SetUp has
    // to look for either before it goes on.
    if (IsSkipped() || HasFatalFailure()) return;
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 1, 1});
  }

  // Steps the world by one frame before drawing, since a burst has to emit before it has anything
  // to show. The frame is read back last, once the renderer has filled it.
  render::Image Render() {
    world.Step(1.0f / 60);
    renderer.Render(world, *backend, kWidth, kHeight);
    return ReadFrame();
  }

  // Pixels passing `test` inside and outside the rows [top, bottom).
  template <class Test>
  static std::pair<int, int> Count(const render::Image& image, int top, int bottom, Test test) {
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // Four bytes per pixel, rows stored from the top down; the cast makes the index arithmetic
        // run in size_t.
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        // The conditional yields one of the two counters itself, so the += adds to whichever band
        // the row belongs to.
        if (test(p)) (y >= top && y < bottom ? inside : outside) += 1;
      }
    }
    return {inside, outside};
  }

  World world;
  render::WorldRenderer renderer;
};

TEST_F(GlesWorldQuadTest, ALabelDrawsItsTextWhereItStandsWithItsRim) {
  GameObject* object = world.CreateGameObject("Label");
  object->transform().SetPosition({0, 2, 0});
  auto* label = object->AddComponent<TextMesh>();
  label->SetText("$250");
  label->fontSize = 15;
  label->color = {1, 1, 0, 1};
  label->outlineWidth = 0.08f;
  label->outlineColor = {0, 0, 0, 1};
  // Without a font there are no letters to count, so the test is skipped rather than failed.
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  render::Image image = Render();
  ASSERT_EQ(image.width, kWidth);
  // Two units above the centre at ten units' distance is about a fifth of the half-height up.
  auto yellow = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; };
  // The centre of the 300-row picture is row 150, so a label above it must land wholly in rows 60
  // to 129; yellow in another row counts as stray.
  auto [letters, stray] = Count(image, 60, 130, yellow);
  EXPECT_GT(letters, 150);
  EXPECT_EQ(stray, 0);
  auto dark = [](const std::uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
  EXPECT_GT(Count(image, 60, 130, dark).first, 50);
  // Letters and rim together cost one draw call.
  EXPECT_EQ(backend->drawCalls(), 1);
}

TEST_F(GlesWorldQuadTest, AParticleBurstDrawsItsParticles) {
  GameObject* object = world.CreateGameObject("Burst");
  object->transform().SetPosition({0, -2, 0});
  auto* burst = object->AddComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 1;
  // With no steady emission the burst at time 0 is the sole source, which is why exactly 30
  // particles can be expected after one step.
  burst->rateOverTime = 0;
  burst->bursts = {{0, 30}};
  burst->startSpeed = {1, 2};
  burst->startSize = {0.5f, 0.8f};
  burst->startColor = {0.2f, 1, 0.3f, 1};
  burst->shapeAngle = 180;
  burst->renderShape = ParticleShape::Disc;
  render::Image image = Render();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(burst->particleCount(), 30);
  auto green = [](const std::uint8_t* p) { return p[1] > 200 && p[0] < 120 && p[2] < 150; };
  // One step of 1/60 second at a speed of at most 2 carries a particle about 0.03 units, so the
  // particles are still bunched around their object, below the centre row 150.
  auto [inside, outside] = Count(image, 150, 240, green);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

// A wall between the camera and the level: labels read over it as over a tree or a house, while
// particles behind it stay hidden, as anything in the world does.
TEST_F(GlesWorldQuadTest, LabelsDrawOverTheSceneryAndParticlesStayBehindIt) {
  GameObject* wall = world.CreateGameObject("Wall");
  // The camera stands at z = -10 and the label and sparks at z = 0, so z = -3 lies between them;
  // 20 by 20 units is wide enough to cover the view from there.
  wall->transform().SetPosition({0, 0, -3});
  wall->transform().SetLocalScale({20, 20, 0.5f});
  wall->AddComponent<MeshRenderer>(PrimitiveType::Box, Material{Color{0.5f, 0.5f, 0.5f, 1}, "", true, {}});

  GameObject* object = world.CreateGameObject("Label");
  object->transform().SetPosition({0, 2, 0});
  auto* label = object->AddComponent<TextMesh>();
  label->SetText("$1.68K");
  label->fontSize = 15;
  label->color = {1, 1, 0, 1};
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";

  GameObject* sparks = world.CreateGameObject("Burst");
  sparks->transform().SetPosition({0, -2, 0});
  auto* burst = sparks->AddComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 1;
  burst->rateOverTime = 0;
  burst->bursts = {{0, 30}};
  burst->startSpeed = {1, 2};
  burst->startSize = {0.5f, 0.8f};
  burst->startColor = {0.2f, 1, 0.3f, 1};
  burst->shapeAngle = 180;
  burst->renderShape = ParticleShape::Disc;

  render::Image image = Render();
  ASSERT_EQ(image.width, kWidth);
  auto yellow = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; };
  // The band is the whole picture, so the first count covers it all and the second would be zero.
  EXPECT_GT(Count(image, 0, kHeight, yellow).first, 150) << "the label reads over the wall";
  auto green = [](const std::uint8_t* p) { return p[1] > 200 && p[0] < 120 && p[2] < 150; };
  EXPECT_EQ(Count(image, 0, kHeight, green).first, 0) << "the sparks are behind the wall";
  auto sky = [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; };
  EXPECT_EQ(Count(image, 0, kHeight, sky).first, 0) << "the wall fills the picture";
}

}  // namespace
