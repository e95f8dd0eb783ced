/*
 * Fills small worlds with meshes, sprites, lights and cameras, and checks the draw list the
 * builder makes of them without drawing anything. Opaque meshes are gathered into instanced
 * batches, see-through items are sorted from far to near, and casters add shadow matrices;
 * culling, layers and active state decide what gets in. The fixture keeps one builder and one list
 * for a whole test, so repeated builds also show what is reused or left over from frame to frame.
 */
#include "render/draw_list_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "render/allocation_counter.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// A camera high behind the origin, looking down at it as the game's camera does.
class DrawListBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->transform().SetPosition({0, 10, -10});
    cam->transform().LookAt(Vector3(0));
    camera = cam->AddComponent<engine::Camera>();
  }

  // Position is set in world space after the object has its parent, so a parent's own pose does
  // not shift it. Tests that want a local position set it afterwards.
  MeshRenderer* AddMesh(const Vector3& position, PrimitiveType mesh = PrimitiveType::Box, Material material = {},
                        GameObject* parent = nullptr) {
    GameObject* object = world.CreateGameObject("mesh", parent);
    object->transform().SetPosition(position);
    return object->AddComponent<MeshRenderer>(mesh, std::move(material));
  }

  // Returns the fixture's own list, which the next call overwrites; the screen is a 540 by 960
  // portrait one.
  const render::DrawList& Build() {
    builder.Build(world, *camera, {540, 960}, list);
    return list;
  }

  static Material Tinted(Color color) {
    Material material;
    material.color = color;
    return material;
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  render::DrawListBuilder builder;
  render::DrawList list;
};

TEST_F(DrawListBuilderTest, AThousandIdenticalMeshesAreOneInstancedDraw) {
  // A grid of 40 columns and 25 rows, 0.2 apart, running from -4 to 3.8 in x and -2 to 2.8 in z.
  // It has to fit the view, since a culled mesh would lower the count.
  for (int i = 0; i < 1000; ++i) AddMesh({(i % 40) * 0.2f - 4, 0, (i / 40) * 0.2f - 2});
  Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].instanceCount, 1000u);
  EXPECT_EQ(list.instances.size(), 1000u);
  EXPECT_EQ(list.drawCalls, 1);
}

TEST_F(DrawListBuilderTest, BatchesSplitByMeshAndShadingButNotByColour) {
  Material textured;
  textured.texture = "Brick";
  Material filled;
  filled.SetFloat("_FillAmount", 0.5f);
  AddMesh({0, 0, 0}, PrimitiveType::Box, Tinted({1, 0, 0}));
  AddMesh({1, 0, 0}, PrimitiveType::Box, Tinted({0, 1, 0}));
  AddMesh({2, 0, 0}, PrimitiveType::Box, textured);
  AddMesh({3, 0, 0}, PrimitiveType::Sphere);
  AddMesh({4, 0, 0}, PrimitiveType::Box, filled);
  // The same texture as the third mesh, with others added in between: opaque meshes join a batch
  // without being neighbours.
  AddMesh({5, 0, 0}, PrimitiveType::Box, textured);
  Build();
  ASSERT_EQ(list.opaque.size(), 4u);
  EXPECT_EQ(list.drawCalls, 4);

  const render::MeshBatch& plain = list.opaque[0];
  ASSERT_EQ(plain.instanceCount, 2u) << "red and green boxes differ only in colour";
  // A batch's instances sit side by side from firstInstance on, and colour travels with the
  // instance, which is why it need not split the batch.
  EXPECT_EQ(list.instances[plain.firstInstance].color, Color(1, 0, 0));
  EXPECT_EQ(list.instances[plain.firstInstance + 1].color, Color(0, 1, 0));
  EXPECT_EQ(list.opaque[1].material->texture, "Brick");
  EXPECT_EQ(list.opaque[1].instanceCount, 2u);
  EXPECT_EQ(list.opaque[2].mesh, PrimitiveType::Sphere);
  EXPECT_FLOAT_EQ(list.opaque[3].material->GetFloat("_FillAmount"), 0.5f);
}

TEST_F(DrawListBuilderTest, InstancesCarryTheWorldMatrixOfTheirObject) {
  GameObject* parent = world.CreateGameObject("rig");
  parent->transform().SetPosition({1, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  MeshRenderer* head = AddMesh({0, 0, 0}, PrimitiveType::Sphere, {}, parent);
  head->transform().SetLocalPosition({0, 1, 0});
  Build();
  ASSERT_EQ(list.instances.size(), 1u);
  EXPECT_EQ(list.instances[0].world, head->transform().localToWorldMatrix());
  // The parent's scale applies to the child's offset: (1, 0, 0) + 2 * (0, 1, 0) = (1, 2, 0).
  // Column 3 of the matrix holds the position.
  EXPECT_EQ(Vector3(list.instances[0].world[3]), Vector3(1, 2, 0));
}

TEST_F(DrawListBuilderTest, HiddenThingsAreNotDrawn) {
  AddMesh({0, 0, 0});
  AddMesh({1, 0, 0})->gameObject().SetActive(false);
  GameObject* hiddenParent = world.CreateGameObject("hidden");
  AddMesh({2, 0, 0}, PrimitiveType::Box, {}, hiddenParent);
  hiddenParent->SetActive(false);
  AddMesh({3, 0, 0})->SetEnabled(false);
  // There is no world step between this and Build, so a destroyed object must drop out of the list
  // at once.
  world.Destroy(&AddMesh({4, 0, 0})->gameObject());
  AddMesh({0, 0, -30})->SetCastShadow(true);  // behind the camera, shadow and all
  Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].instanceCount, 1u);
  EXPECT_TRUE(list.shadows.empty());
}

// The camera looks along +z from z = -10 with a 60 degree view on a portrait screen; at z = 0
// it sees about 3.2 units either side. A ball is culled by its size in the world, not its mesh's.
TEST_F(DrawListBuilderTest, CullingUsesTheScaledBounds) {
  camera->transform().SetPosition({0, 0, -10});
  camera->transform().SetRotation(engine::kIdentity);
  AddMesh({9, 0, 0}, PrimitiveType::Sphere);
  // A unit box scaled by 8 spans x from 5 to 13, but the ball around it has a radius of about 6.9
  // and reaches in to about x = 2.1, inside the visible 3.2. Unscaled, its radius would be under
  // 0.9 and it would be culled like the sphere.
  AddMesh({9, 0, 0}, PrimitiveType::Box)->transform().SetLocalScale({8, 8, 8});
  AddMesh({0, 0, 1200}, PrimitiveType::Cylinder);  // beyond the far plane
  Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].mesh, PrimitiveType::Box);
}

TEST_F(DrawListBuilderTest, ACameraDrawsOnlyTheLayersOfItsMask) {
  constexpr int kUiLayer = 5;
  AddMesh({0, 0, 0});
  AddMesh({1, 0, 0}, PrimitiveType::Sphere)->gameObject().SetLayer(kUiLayer);
  // Bit n of the mask stands for layer n; this clears bit 5 and leaves the others set.
  camera->SetCullingMask(~(1 << kUiLayer));
  Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].mesh, PrimitiveType::Box);
  camera->SetCullingMask(1 << kUiLayer);
  Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].mesh, PrimitiveType::Sphere);
}

TEST_F(DrawListBuilderTest, CullingCanBeSwitchedOff) {
  // Behind the camera, where the earlier test expects culling to remove a mesh.
  AddMesh({0, 0, -30});
  builder.SetCulling(false);
  Build();
  EXPECT_EQ(list.instances.size(), 1u);
}

TEST_F(DrawListBuilderTest, SeeThroughItemsComeFarthestFirst) {
  // An alpha below 1 puts a mesh among the see-through items. The three are added at z = 0, 8 and
  // 4, so keeping the order of creation would fail.
  AddMesh({0, 0, 0}, PrimitiveType::Box, Tinted({1, 1, 1, 0.5f}));
  AddMesh({0, 0, 8}, PrimitiveType::Sphere, Tinted({1, 1, 1, 0.5f}));
  auto* zone = world.CreateGameObject("zone")->AddComponent<engine::SpriteRenderer>();
  zone->transform().SetPosition({0, 0, 4});
  zone->SetSprite("Zone");
  zone->SetSize({3, 2});
  zone->SetBorder({0.2f, 0.2f, 0.2f, 0.2f});
  AddMesh({0, 0, 2});  // opaque: not among them
  Build();
  ASSERT_EQ(list.transparent.size(), 3u);
  EXPECT_EQ(list.transparent[0].mesh, PrimitiveType::Sphere);
  EXPECT_EQ(list.transparent[1].kind, render::TransparentItem::Kind::Sprite);
  EXPECT_EQ(*list.transparent[1].sprite, "Zone");
  EXPECT_EQ(list.transparent[1].size, engine::Vector2(3, 2));
  EXPECT_EQ(list.transparent[2].mesh, PrimitiveType::Box);
  EXPECT_TRUE(std::is_sorted(list.transparent.begin(), list.transparent.end(),
                             [](auto& a, auto& b) { return a.depth > b.depth; }));
  // One draw for the opaque box and three for the see-through items, no two of which can share.
  EXPECT_EQ(list.drawCalls, 4);
}

// Neighbours in the back-to-front order draw together; a different item between them splits
// them, since blending must keep the order.
TEST_F(DrawListBuilderTest, SeeThroughNeighboursShareADraw) {
  Material glass = Tinted({0.5f, 0.8f, 1, 0.4f});
  auto addSprite = [&](float z) {
    auto* sprite = world.CreateGameObject("zone")->AddComponent<engine::SpriteRenderer>();
    sprite->transform().SetPosition({0, 0, z});
    sprite->SetSprite(z > 3 ? "Zone" : "Arrow");
  };
  addSprite(6);
  addSprite(5);
  // Added already in far to near order, from z = 6 down to 2, so the expected runs can be read
  // straight from these lines.
  AddMesh({0, 0, 4}, PrimitiveType::Sphere, glass);
  AddMesh({1, 0, 3.5f}, PrimitiveType::Sphere, glass);
  AddMesh({0, 0, 3}, PrimitiveType::Box, glass);
  addSprite(2);
  Build();
  ASSERT_EQ(list.transparent.size(), 6u);
  EXPECT_EQ(list.drawCalls, 4) << "two sprites | two glass balls | a glass box | a sprite";
}

TEST_F(DrawListBuilderTest, CastersShareOneShadowDrawOnTheGround) {
  for (int i = 0; i < 5; ++i) AddMesh({i * 1.0f, 1.5f, 0}, PrimitiveType::Capsule)->SetCastShadow(true);
  builder.SetGroundHeight(0.25f);
  Build();
  ASSERT_EQ(list.shadows.size(), 5u);
  // The tolerance leaves room for a small lift off the ground.
  EXPECT_NEAR(list.shadows[2][3].y, 0.25f, 0.02f);
  // Column 3 is the shadow's position; the third capsule stands at x = 2, and its height of 1.5
  // does not carry over to the shadow.
  EXPECT_FLOAT_EQ(list.shadows[2][3].x, 2);
  EXPECT_FLOAT_EQ(list.shadows[2][0][0], 1) << "a capsule is one unit across";
  // One draw for the capsules and one for their five shadows.
  EXPECT_EQ(list.drawCalls, 2);
}

TEST_F(DrawListBuilderTest, TakesTheCameraAndTheScenesLight) {
  camera->SetBackgroundColor({0.1f, 0.2f, 0.3f});
  auto* sun = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
  // A turn of 90 degrees about x swings the forward direction from +z to straight down.
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->SetIntensity(1.5f);
  Build();
  EXPECT_EQ(list.clearColor, Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(list.view, camera->ViewMatrix());
  EXPECT_NEAR(glm::length(list.light.direction - Vector3(0, -1, 0)), 0, 1e-5f) << "pointing straight down";
  EXPECT_FLOAT_EQ(list.light.intensity, 1.5f);
  EXPECT_EQ(list.light.ambient, sun->ambientColor());
}

TEST_F(DrawListBuilderTest, SteadyFramesAllocateNothing) {
  for (int i = 0; i < 200; ++i) {
    // Odd numbers are boxes and even ones spheres. Every tenth mesh is half transparent, which
    // makes 20 see-through items and leaves 180 opaque instances.
    MeshRenderer* renderer =
        AddMesh({(i % 20) * 0.3f - 3, 0, (i / 20) * 0.3f}, i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere,
                Tinted({1, 1, 1, i % 10 ? 1.0f : 0.5f}));
    renderer->SetCastShadow(i % 3 == 0);
  }
  auto* zone = world.CreateGameObject("zone")->AddComponent<engine::SpriteRenderer>();
  // A string this long keeps its text on the heap, so copying the name during a build would show
  // up in the count.
  zone->SetSprite("A sprite name too long to be stored inline");
  world.CreateGameObject("Sun")->AddComponent<engine::Light>();
  // Two uncounted builds let the containers grow to their working size; the counter starts after
  // them and sees steady frames alone.
  Build();
  Build();
  const Material* material = list.opaque[0].material;
  render::AllocationCounter counter;
  for (int frame = 0; frame < 5; ++frame) Build();
  EXPECT_EQ(counter.count(), 0);
  // The same address after five more builds means the batch's material was kept, not made anew.
  EXPECT_EQ(list.opaque[0].material, material);
  EXPECT_EQ(list.instances.size(), 180u);
}

// A fill amount animated every frame makes a new shading each frame; the old ones must not
// pile up or leak into later frames.
TEST_F(DrawListBuilderTest, AnimatedMaterialValuesAlwaysDrawTheirCurrentValue) {
  MeshRenderer* ring = AddMesh({0, 0, 0}, PrimitiveType::Quad);
  AddMesh({1, 0, 0}, PrimitiveType::Quad);
  // In frame 0 the fill is 0, yet two batches are expected: a value set to 0 is not the same as
  // one never set, so the ring stays apart from the plain quad.
  for (int frame = 0; frame < 300; ++frame) {
    ring->material().SetFloat("_FillAmount", frame / 300.0f);
    Build();
    ASSERT_EQ(list.opaque.size(), 2u) << "frame " << frame;
    // Searched for by its value, so the test does not depend on which batch comes first.
    auto filled = std::find_if(list.opaque.begin(), list.opaque.end(),
                               [](auto& b) { return b.material->HasFloat("_FillAmount"); });
    ASSERT_NE(filled, list.opaque.end());
    ASSERT_EQ(filled->instanceCount, 1u);
    ASSERT_FLOAT_EQ(filled->material->GetFloat("_FillAmount"), frame / 300.0f);
  }
}

TEST_F(DrawListBuilderTest, CamerasComeInDepthOrder) {
  auto* ui = world.CreateGameObject("UI Camera")->AddComponent<engine::Camera>();
  ui->SetDepth(10);
  auto* back = world.CreateGameObject("Back Camera")->AddComponent<engine::Camera>();
  back->SetDepth(-1);
  std::vector<engine::Camera*> cameras;
  // Created in the order default, 10, -1 and expected as -1, default, 10, so neither creation
  // order nor its reverse would pass.
  render::DrawListBuilder::CollectCameras(world, cameras);
  EXPECT_EQ(cameras, (std::vector<engine::Camera*>{back, camera, ui}));
}

}  // namespace
