/*
 * Checks that the camera's conversions between viewport, screen, world and clip space agree with
 * one another. The CameraTest cases run twice, once in perspective and once orthographic, on a
 * tilted camera standing away from the origin, so a mistake in rotation or translation cannot
 * cancel out. Separate tests cover refused clip planes and finding a camera in a world by tag or
 * by a condition.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

using engine::Camera;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

const Vector2 kScreen(540, 960);

class CameraTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    GameObject* object = world.CreateGameObject("Main Camera");
    object->transform().SetPosition({3, 12, -9});
    object->transform().SetEulerAngles({50, 20, 0});
    object->transform().SetLocalScale({2, 2, 2});  // a camera ignores its scale
    camera = object->AddComponent<Camera>();
    // The parameter picks the projection: true is orthographic, false perspective.
    camera->SetOrthographic(GetParam());
    camera->SetOrthographicSize(8);
  }
  using GameObject = engine::GameObject;
  engine::World world;
  Camera* camera = nullptr;
};

TEST_P(CameraTest, ViewportRoundTripsThroughTheWorld) {
  // x and y run from 0 to 1 across the view, and z is the distance ahead of the camera in world
  // units. Depth gets a looser tolerance because its values go up to 40.
  for (Vector3 viewport : {Vector3(0.5f, 0.5f, 10), Vector3(0, 0, 1), Vector3(1, 1, 40), Vector3(0.2f, 0.9f, 7)}) {
    Vector3 world = camera->ViewportToWorldPoint(viewport, kScreen);
    Vector3 back = camera->WorldToViewportPoint(world, kScreen);
    EXPECT_NEAR(back.x, viewport.x, 1e-4f);
    EXPECT_NEAR(back.y, viewport.y, 1e-4f);
    EXPECT_NEAR(back.z, viewport.z, 1e-3f);
  }
}

TEST_P(CameraTest, ViewportCornersAreTheEdgesOfClipSpace) {
  // The view matrix is applied first, then the projection, as vectors stand on the right.
  engine::Matrix4x4 viewProjection = camera->ProjectionMatrix(Camera::Aspect(kScreen)) * camera->ViewMatrix();
  for (Vector3 viewport : {Vector3(0, 0, 5), Vector3(1, 1, 20), Vector3(1, 0, camera->nearClipPlane())}) {
    Vector4 clip = viewProjection * Vector4(camera->ViewportToWorldPoint(viewport, kScreen), 1);
    // Dividing by w undoes the perspective; 0 to 1 then becomes -1 to 1, so a viewport x of 0
    // gives -1 and 1 gives 1.
    EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-3f);
    EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-3f);
    // The third point lies on the near plane, where depth is -1, so rounding needs some slack.
    EXPECT_GE(clip.z / clip.w, -1 - 1e-3f);
    EXPECT_LE(clip.z / clip.w, 1);
  }
}

TEST_P(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
  const engine::Transform& pose = camera->transform();
  Vector3 ahead = pose.position() + pose.forward() * 10.0f;
  EXPECT_GT(camera->WorldToViewportPoint(ahead + pose.right(), kScreen).x, 0.5f);
  EXPECT_GT(camera->WorldToViewportPoint(ahead + pose.up(), kScreen).y, 0.5f);
  // A depth of 10 for a point 10 units ahead also shows that the object's scale of 2 does not
  // enter the view.
  EXPECT_NEAR(camera->WorldToViewportPoint(ahead, kScreen).z, 10, 1e-4f);
}

TEST_P(CameraTest, RayThroughTheScreenCentreRunsAlongTheView) {
  engine::Ray ray = camera->ScreenPointToRay(kScreen * 0.5f, kScreen);
  const engine::Transform& pose = camera->transform();
  EXPECT_NEAR(glm::length(ray.direction - pose.forward()), 0, 1e-4f);
  // The ray starts on the near plane, not at the camera's position.
  EXPECT_NEAR(glm::length(ray.origin - (pose.position() + pose.forward() * camera->nearClipPlane())), 0, 1e-4f);
}

TEST_P(CameraTest, RayThroughAScreenPointPassesItsWorldPoints) {
  Vector2 pixel(100, 800);
  engine::Ray ray = camera->ScreenPointToRay(pixel, kScreen);
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
  Vector3 far = camera->ScreenToWorldPoint({pixel, 30}, kScreen);
  // The 30 is depth along the view, not distance along the ray, so the distance is found by
  // projecting onto the ray. That works because the direction has length 1.
  Vector3 onRay = ray.GetPoint(glm::dot(far - ray.origin, ray.direction));
  EXPECT_NEAR(glm::length(far - onRay), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraClipTest, NonsenseClipPlanesAreRefused) {
  engine::World world;
  Camera* camera = world.CreateGameObject("cam")->AddComponent<Camera>();
  engine::Log::SetPrintLevel(engine::LogLevel::Fatal);
  // Far before near is refused as a pair and both earlier values stay. Printing is limited to
  // fatal messages around the call to keep the expected complaint out of the test output.
  camera->SetClipPlanes(5, 2);
  engine::Log::SetPrintLevel(engine::LogLevel::Debug);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 1000);
  EXPECT_FLOAT_EQ(Camera::Aspect({0, 0}), 1) << "an empty window still gives a usable projection";
}

TEST(CameraLookupTest, FindsTheFirstRunningCameraWithTheTag) {
  engine::World world;
  // Created first and carrying the right tag, so a search that did not skip inactive objects would
  // return this one.
  engine::GameObject* hidden = world.CreateGameObject("Hidden");
  hidden->SetTag("MainCamera");
  hidden->AddComponent<Camera>();
  hidden->SetActive(false);
  engine::GameObject* ui = world.CreateGameObject("UICamera");
  Camera* uiCamera = ui->AddComponent<Camera>();
  engine::GameObject* main = world.CreateGameObject("Main Camera");
  main->SetTag("MainCamera");
  Camera* mainCamera = main->AddComponent<Camera>();
  EXPECT_EQ(Camera::FindTagged(world, "MainCamera"), mainCamera) << "an inactive camera is not running";
  EXPECT_EQ(Camera::FindRunning(world, [](const engine::GameObject& go) { return go.name() == "UICamera"; }), uiCamera);
  EXPECT_EQ(Camera::FindTagged(world, "Nothing"), nullptr);
  main->SetActive(false);
  EXPECT_EQ(Camera::FindTagged(world, "MainCamera"), nullptr);
}

}  // namespace
