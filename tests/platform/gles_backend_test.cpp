/*
 * Draws small hand-built scenes through the GLES backend and checks the pixels read back and the
 * number of draw calls. Scene supplies the camera, clear colour and one light. A test adds
 * instances and the batches that point into them, or transparent items, and DrawFrame returns the
 * image. No engine world or UI list takes part.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/material.h"
#include "engine/math.h"
#include "gles_window_test.h"
#include "render/draw_list.h"
#include "render/image.h"

namespace {

// Draws straight into a real window; runs only where there is a display to open one on.
class GlesBackendTest : public GlesWindowTest {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 96;

  void SetUp() override { OpenWindow(kWidth, kHeight, "backend test"); }

  // A camera at the origin looking down +z, as the engine's camera builds its matrices.
  static render::DrawList Scene() {
    render::DrawList list;
    // The scene looks along +z but glm::perspective expects a view along -z, so the view matrix
    // mirrors z: a box at z 4 lands at -4. The mirror also reverses the winding of triangles,
    // which face culling has to allow for.
    list.view = glm::scale(engine::Matrix4x4(1), engine::Vector3(1, 1, -1));
    list.projection = glm::perspective(glm::radians(40.0f), float(kWidth) / kHeight, 0.3f, 100.0f);
    list.clearColor = {0, 0, 1, 1};
    list.light.direction = {0, 0, 1};
    list.light.color = {1, 1, 1, 1};
    list.light.ambient = {0, 0, 0, 1};
    return list;
  }

  // A batch names its instances by first index and count, so the instance is pushed first and
  // size() - 1 is then its index.
  static void AddBox(render::DrawList& list, const engine::Vector3& at, const engine::Color& color) {
    list.instances.push_back({glm::translate(engine::Matrix4x4(1), at), color});
    list.opaque.push_back(
        {engine::PrimitiveType::Box, nullptr, static_cast<std::uint32_t>(list.instances.size() - 1), 1});
  }
};

TEST_F(GlesBackendTest, ClearsToTheCameraColourAndLightsTheFaceTowardsTheSun) {
  render::DrawList list = Scene();
  AddBox(list, {0, 0, 4}, {1, 0, 0, 1});
  render::Image image = DrawFrame(list);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const std::uint8_t* corner = Pixel(image, 0, 0);
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(corner[2], 255);
  // The box's near face looks back at the light travelling +z: fully lit red, not culled.
  const std::uint8_t* centre = Pixel(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[2], 16);
  EXPECT_EQ(backend->drawCalls(), 1);
}

TEST_F(GlesBackendTest, AGrayscaleMaterialDrainsTheColour) {
  engine::Material gray;
  gray.SetFloat("_Grayscale", 1);
  render::DrawList list = Scene();
  AddBox(list, {0, 0, 4}, {1, 0, 0, 1});
  list.opaque.back().material = &gray;
  render::Image image = DrawFrame(list);
  const std::uint8_t* centre = Pixel(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre[0], 40);
  EXPECT_NEAR(centre[0], centre[1], 2);
  EXPECT_NEAR(centre[1], centre[2], 2);
}

TEST_F(GlesBackendTest, SeeThroughItemsBlendOverWhatIsBehindAndNeighboursShareADraw) {
  engine::Material glass;
  glass.unlit = true;
  render::DrawList list = Scene();
  // The far layer goes in first. Each layer moves red halfway to 255, from 0 to 128 to 191, while
  // blue stays at 255. The shared mesh and material let both go out in one draw.
  for (float z : {6.0f, 5.0f}) {
    render::TransparentItem item;
    item.mesh = engine::PrimitiveType::Quad;
    item.material = &glass;
    item.world = glm::scale(glm::translate(engine::Matrix4x4(1), {0, 0, z}), engine::Vector3(10));
    item.color = {1, 1, 1, 0.5f};
    list.transparent.push_back(item);
  }
  render::Image image = DrawFrame(list);
  // Two half-white layers over blue: a quarter of the blue is left.
  const std::uint8_t* centre = Pixel(image, kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre[0], 191, 3);
  EXPECT_NEAR(centre[2], 255, 1);
  EXPECT_EQ(backend->drawCalls(), 1);
}

TEST_F(GlesBackendTest, RowsComeTopFirst) {
  render::DrawList list = Scene();
  // At distance 4 the view's top edge is at 4 * tan(20 degrees), about 1.46, so y 1.2 puts the
  // box's centre about 0.82 of the way up from the middle. The row at an eighth of the height is
  // 0.75 of the way up.
  AddBox(list, {0, 1.2f, 4}, {0, 1, 0, 1});
  render::Image image = DrawFrame(list);
  EXPECT_GT(Pixel(image, kWidth / 2, kHeight / 8)[1], 200);
  EXPECT_LT(Pixel(image, kWidth / 2, kHeight * 7 / 8)[1], 16);
}

TEST_F(GlesBackendTest, OneInstancedDrawPerBatchAndOneForTheShadows) {
  render::DrawList list = Scene();
  for (int i = 0; i < 50; ++i) list.instances.push_back({glm::translate(engine::Matrix4x4(1), {i * 0.1f, 0, 6}), {}});
  // Instances 0..24 are the boxes and 25..49 the spheres; with all ten shadows in one draw that
  // makes three.
  list.opaque.push_back({engine::PrimitiveType::Box, nullptr, 0, 25});
  list.opaque.push_back({engine::PrimitiveType::Sphere, nullptr, 25, 25});
  list.shadows.assign(10, engine::Matrix4x4(1));
  DrawFrame(list);
  EXPECT_EQ(backend->drawCalls(), 3);
}

}  // namespace
