/*
 * Checks the path from component data to counted draw calls. Components are created by name and
 * filled from JSON, and materials are compared by shading. Worlds with cameras are then drawn into
 * a headless backend, first by building a draw list by hand and then through WorldRenderer, which
 * goes over the cameras itself. The backend reports counts for finished frames, so the order of
 * BeginFrame, Draw and EndFrame matters.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "render/draw_list_builder.h"
#include "render/headless_backend.h"
#include "render/world_renderer.h"

using namespace engine;

namespace {

TEST(RenderComponentsTest, PrefabsCanNameAndConfigureThem) {
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  World world;
  GameObject* go = world.CreateGameObject("go");
  // These strings are the names prefabs use, so renaming a component's registration breaks this
  // test as it would break the data.
  for (const char* name : {"Camera", "Light", "MeshRenderer", "SpriteRenderer"}) {
    EXPECT_NE(registry.AddTo(*go, name), nullptr) << name;
  }

  auto* renderer = go->GetComponent<MeshRenderer>();
  EXPECT_TRUE(FromJson(nlohmann::json::parse(R"({
      "mesh": "Cylinder", "castShadow": true,
      "material": { "color": {"r": 0.2, "g": 0.8, "b": 0.3, "a": 1}, "texture": "Grass", "unlit": true,
                    "floats": { "_Grayscale": 1 } } })"),
                       *renderer));
  EXPECT_EQ(renderer->mesh(), PrimitiveType::Cylinder);
  EXPECT_TRUE(renderer->castShadow());
  EXPECT_EQ(renderer->material().texture, "Grass");
  EXPECT_TRUE(renderer->material().unlit);
  EXPECT_FLOAT_EQ(renderer->material().GetFloat("_Grayscale"), 1);
  EXPECT_FLOAT_EQ(renderer->material().color.g, 0.8f);

  auto* sprite = go->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(FromJson(nlohmann::json::parse(R"({"sprite": "Zone", "size": [4, 3], "border": [0.5, 0.5, 0.5, 0.5]})"),
                       *sprite));
  EXPECT_EQ(sprite->sprite(), "Zone");
  // The JSON sets no separate flag for this; with a sprite, a size and a border given, the
  // renderer counts as sliced.
  EXPECT_TRUE(sprite->isSliced());
  EXPECT_EQ(sprite->size(), Vector2(4, 3));

  auto* camera = go->GetComponent<Camera>();
  EXPECT_TRUE(
      FromJson(nlohmann::json::parse(R"({"orthographic": true, "orthographicSize": 9.6, "depth": 2})"), *camera));
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.6f);
}

TEST(RenderComponentsTest, AnUnknownMeshNameIsAnErrorAndKeepsTheDefault) {
  World world;
  auto* renderer = world.CreateGameObject("go")->AddComponent<MeshRenderer>();
  // The failed read is expected, so its message is kept out of the test output. The level is
  // shared by the whole process and must be put back for the tests that follow.
  Log::SetPrintLevel(LogLevel::Fatal);
  bool read = FromJson(nlohmann::json::parse(R"({"mesh": "Teapot"})"), *renderer);
  Log::SetPrintLevel(LogLevel::Debug);
  EXPECT_FALSE(read);
  EXPECT_EQ(renderer->mesh(), PrimitiveType::Box);
}

TEST(MaterialTest, ShadingIgnoresColourButNotTheRest) {
  Material a, b;
  b.color = {0.1f, 0.2f, 0.3f};
  EXPECT_TRUE(a.SameShading(b));
  // Materials with the same shading must hash alike, or a lookup by hash would miss its match;
  // full comparison still tells the two colours apart.
  EXPECT_EQ(a.ShadingHash(), b.ShadingHash());
  EXPECT_NE(a, b);
  // The unary plus turns each lambda into a plain function pointer; without it the three have
  // different types and cannot share one list.
  for (auto change : {+[](Material& m) { m.unlit = true; }, +[](Material& m) { m.texture = "Road"; },
                      +[](Material& m) { m.SetFloat("_Grayscale", 1); }}) {
    Material c;
    change(c);
    EXPECT_FALSE(a.SameShading(c));
    EXPECT_NE(a.ShadingHash(), c.ShadingHash());
  }
  b.SetFloat("_FillAmount", 0.25f);
  // Setting a name again replaces its value, so the later 0.75 is the one read back.
  b.SetFloat("_FillAmount", 0.75f);
  EXPECT_FLOAT_EQ(b.GetFloat("_FillAmount"), 0.75f);
  // The second argument is the fallback for a float that was never set.
  EXPECT_FLOAT_EQ(b.GetFloat("_Missing", -1), -1);
}

TEST(HeadlessBackendTest, ReportsTheDrawCallsOfTheLastWholeFrame) {
  World world;
  auto* camera = world.CreateGameObject("cam")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});
  world.CreateGameObject("box")->AddComponent<MeshRenderer>();
  world.CreateGameObject("ball")->AddComponent<MeshRenderer>()->SetMesh(PrimitiveType::Sphere);

  render::DrawListBuilder builder;
  render::DrawList list;
  render::HeadlessBackend backend;
  builder.Build(world, *camera, {540, 960}, list);
  backend.BeginFrame(540, 960);
  backend.Draw(list);
  backend.Draw(list);  // a second camera over the first
  EXPECT_EQ(backend.drawCalls(), 0) << "nothing finished yet";
  backend.EndFrame();
  // Two meshes drawn by two Draw calls make 4; the count is published only when the frame ends.
  EXPECT_EQ(backend.drawCalls(), 4);
  backend.BeginFrame(540, 960);
  backend.EndFrame();
  // An empty frame replaces the earlier total instead of adding to it.
  EXPECT_EQ(backend.drawCalls(), 0);
  render::Image image;
  // Nothing is rasterised here, so reading back must report failure and leave the image empty.
  EXPECT_FALSE(backend.ReadPixels(image));
  EXPECT_TRUE(image.rgba.empty());
}

TEST(WorldRendererTest, DrawsEveryCameraOfTheFrame) {
  constexpr int kUiLayer = 5;
  World world;
  render::WorldRenderer renderer;
  render::HeadlessBackend backend;
  EXPECT_EQ(renderer.Render(world, backend, 540, 960), 0) << "no camera, nothing drawn";

  auto* main = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
  main->transform().SetPosition({0, 0, -10});
  // The masks are complements: this camera sees all layers but 5, and the UI camera sees layer 5
  // alone, so no object is drawn twice.
  main->SetCullingMask(~(1 << kUiLayer));
  auto* ui = world.CreateGameObject("UI Camera")->AddComponent<Camera>();
  ui->transform().SetPosition({0, 0, -10});
  ui->SetOrthographic(true);
  ui->SetDepth(1);
  ui->SetCullingMask(1 << kUiLayer);
  world.CreateGameObject("box")->AddComponent<MeshRenderer>();
  world.CreateGameObject("ball")->AddComponent<MeshRenderer>()->SetMesh(PrimitiveType::Sphere);
  auto* panel = world.CreateGameObject("panel")->AddComponent<SpriteRenderer>();
  panel->gameObject().SetLayer(kUiLayer);

  EXPECT_EQ(renderer.Render(world, backend, 540, 960), 3) << "box and ball for the world, the panel for the UI";
  // The call without a camera counted as a frame as well, while the two cameras of the second call
  // shared one.
  EXPECT_EQ(backend.framesDrawn(), 2);
  ui->gameObject().SetActive(false);
  // With its camera inactive the panel is lost, because the main camera's mask leaves out its
  // layer.
  EXPECT_EQ(renderer.Render(world, backend, 540, 960), 2);
}

}  // namespace
