/*
 * Checks the rotation a billboard takes for each pivot mode, first through the static calculation
 * and then through a component in a stepped world with two cameras. Rotations are compared by the
 * directions they turn, since a quaternion and its negative are the same rotation. The text mesh
 * tests then check when a layout is redone and where the alignment places it.
 */
#include "engine/billboard.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/vector_expect.h"
#include "engine/world.h"

using namespace engine;
using engine_test::ExpectNear;

namespace {

// The game's camera: up and behind, looking down at 45 degrees and a little to the side.
const Quaternion kCamera = Euler(45, 20, 0);

TEST(BillboardTest, FreeFacingTakesTheCameraRotation) {
  // The current rotation is far from the camera's, so keeping any part of it would fail the
  // checks.
  Quaternion facing = Billboard::Facing(PivotAxis::Free, Euler(0, 90, 0), kCamera);
  ExpectNear(facing * vec3::forward, kCamera * vec3::forward);
  ExpectNear(facing * vec3::up, kCamera * vec3::up);
}

TEST(BillboardTest, AboutYItKeepsItsUpAndTurnsToTheCameraOnTheGround) {
  Quaternion facing = Billboard::Facing(PivotAxis::Y, Quaternion(1, 0, 0, 0), kCamera);
  ExpectNear(facing * vec3::up, vec3::up);
  // Turning about Y can only match the camera's heading, so its downward tilt is dropped and the
  // rest scaled back to unit length.
  Vector3 flat = kCamera * vec3::forward;
  flat.y = 0;
  ExpectNear(facing * vec3::forward, glm::normalize(flat));
}

TEST(BillboardTest, AboutXItKeepsItsRightAndTiltsToTheCamera) {
  // Shares the camera's yaw of 20, so a tilt about the object's own right axis is enough to match
  // the camera's forward exactly.
  const Quaternion current = Euler(0, 20, 0);
  Quaternion facing = Billboard::Facing(PivotAxis::X, current, kCamera);
  ExpectNear(facing * vec3::right, current * vec3::right);
  ExpectNear(facing * vec3::forward, kCamera * vec3::forward);
}

TEST(BillboardTest, LookingStraightAlongThePivotLeavesTheRotationAlone) {
  const Quaternion current = Euler(0, 30, 0);
  // This camera looks along Y itself. Flattened onto the ground its direction has no length, so
  // there is no heading to turn to.
  Quaternion facing = Billboard::Facing(PivotAxis::Y, current, Euler(90, 0, 0));
  ExpectNear(facing * vec3::forward, current * vec3::forward);
}

TEST(BillboardTest, EachFrameItFacesTheFirstCameraThatSeesItsLayer) {
  World world;
  GameObject* ui = world.CreateGameObject("UI Camera");
  auto* uiCamera = ui->AddComponent<Camera>();
  // Sees layer 5 only, which is not the sign's layer. Were this camera chosen, the sign would keep
  // an unrotated forward and the test would fail.
  uiCamera->SetCullingMask(1 << 5);
  GameObject* main = world.CreateGameObject("Main Camera");
  main->transform().SetRotation(kCamera);
  main->AddComponent<Camera>()->SetDepth(1);
  GameObject* sign = world.CreateGameObject("Sign");
  sign->AddComponent<Billboard>();
  world.Step(0.02f);
  ExpectNear(sign->transform().forward(), kCamera * vec3::forward);
}

TEST(TextMeshTest, LaysOutOnlyWhenSomethingThatShapesTheTextChanges) {
  World world;
  auto* label = world.CreateGameObject("Label")->AddComponent<TextMesh>();
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  label->SetText("$1.2K");
  label->layout();
  label->layout();
  EXPECT_EQ(label->layoutCount(), 1);
  // Colour does not move any glyph, so the layout is kept; the font size below does, and forces a
  // second one.
  label->color.a = 0.5f;
  label->layout();
  EXPECT_EQ(label->layoutCount(), 1);
  label->fontSize = 20;
  label->layout();
  EXPECT_EQ(label->layoutCount(), 2);
}

TEST(TextMeshTest, TheAlignmentSaysWhichPointOfTheBlockSitsOnTheOrigin) {
  World world;
  auto* label = world.CreateGameObject("Label")->AddComponent<TextMesh>();
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  label->SetText("Dorm");
  const Rect centred = label->layout().lines[0];
  // A single line is the whole block, so its middle lies on the origin under the default
  // alignment.
  EXPECT_NEAR(centred.x + centred.width / 2, 0, 1e-3f);
  EXPECT_NEAR(centred.y + centred.height / 2, 0, 1e-3f);
  label->alignment = ui::TextAnchor::LowerLeft;
  const Rect lowerLeft = label->layout().lines[0];
  EXPECT_NEAR(lowerLeft.x, 0, 1e-3f);
  EXPECT_NEAR(lowerLeft.y, 0, 1e-3f);
}

}  // namespace
