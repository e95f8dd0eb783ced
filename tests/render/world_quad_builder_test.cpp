/*
 * Checks the quads that text labels and particles add to the world's draw list for a given camera.
 * The fixture keeps one world, camera, builder and list; tests add labels or bursts, and Build
 * refills the list they then read. Nothing steps the world, so particles are driven by hand
 * through Emit and Simulate. Each quad is four consecutive vertices running top left, top right,
 * bottom right, bottom left, which is why tests compare corners 0 and 3 for height and 0 and 1 for
 * width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "render/allocation_counter.h"
#include "render/draw_list_builder.h"
#include "render/sprite_table.h"
#include "render/test_sprite_table.h"

using engine::Color;
using engine::GameObject;
using engine::TextMesh;
using engine::Vector3;

namespace {

// The game's camera: high behind the origin, looking down at it.
class WorldQuadBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->transform().SetPosition({0, 10, -10});
    cam->transform().LookAt(Vector3(0));
    camera = cam->AddComponent<engine::Camera>();
  }

  TextMesh* AddLabel(const std::string& text, const Vector3& position = Vector3(0)) {
    GameObject* object = world.CreateGameObject("label");
    object->transform().SetPosition(position);
    auto* label = object->AddComponent<TextMesh>();
    label->SetText(text);
    return label;
  }

  engine::ParticleSystem* AddBurst(int count, const Vector3& position = Vector3(0), Color color = Color::White()) {
    GameObject* object = world.CreateGameObject("burst");
    object->transform().SetPosition(position);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // Keeps the system from starting by itself, so the particles counted are those from the
    // explicit Emit.
    system->playOnAwake = false;
    system->startColor = color;
    system->Emit(count);
    return system;
  }

  const render::DrawList& Build() {
    builder.Build(world, *camera, {540, 960}, list);
    return list;
  }

  Vector3 CameraForward() const { return camera->transform().forward(); }
  Vector3 CameraRight() const { return camera->transform().right(); }

  // Lowest and highest of each axis over every corner drawn.
  std::pair<Vector3, Vector3> Bounds() const {
    // Takes in every quad in the list, so a test after one label's bounds must have nothing else
    // drawn. An empty list leaves low above high.
    Vector3 low(1e9f), high(-1e9f);
    for (const render::WorldQuadVertex& v : list.quadVertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    return {low, high};
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  render::DrawListBuilder builder;
  render::DrawList list;
};

TEST_F(WorldQuadBuilderTest, ACameraFacingLabelStandsSquareToTheViewAndReadsLeftToRight) {
  TextMesh* label = AddLabel("AB");
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  Build();
  ASSERT_EQ(list.quadCount(), 2u);
  for (const render::WorldQuadVertex& v : list.quadVertices) {
    // The label's anchor is the origin, so a plane through it square to the view has no component
    // along the camera's forward axis. At another position the dot product would be some other
    // constant.
    EXPECT_NEAR(glm::dot(v.position, CameraForward()), 0, 1e-4f);
  }
  auto across = [&](std::size_t quad) { return glm::dot(list.quadVertices[quad * 4].position, CameraRight()); };
  EXPECT_LT(across(0), across(1));
  EXPECT_EQ(list.quadVertices[0].shape, static_cast<float>(render::WorldQuadShape::Glyph));
}

// A label lying on a facility turned half round, or turned on its own face, still reads the
// right way up from the camera.
TEST_F(WorldQuadBuilderTest, AFlatLabelLiesOnTheGroundAndReadsAwayFromTheCamera) {
  // The last pose is 20 degrees short of a half turn, so turning the text to be readable cannot
  // hinge on exactly 180.
  for (const Vector3 euler : {Vector3(90, 0, 0), Vector3(90, 180, 0), Vector3(90, 0, 180), Vector3(90, 160, 0)}) {
    SCOPED_TRACE(testing::Message() << "turned " << euler.x << ", " << euler.y << ", " << euler.z);
    TextMesh* label = AddLabel("$300", {2, 0.05f, 3});
    if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
    label->faceCamera = false;
    label->transform().SetEulerAngles(euler);
    Build();
    ASSERT_EQ(list.quadCount(), 4u);
    auto [low, high] = Bounds();
    EXPECT_NEAR(low.y, 0.05f, 1e-4f);
    EXPECT_NEAR(high.y, 0.05f, 1e-4f);
    // The top of each glyph lies farther from the camera than its bottom, and "$" comes first.
    EXPECT_GT(list.quadVertices[0].position.z, list.quadVertices[3].position.z);
    EXPECT_LT(list.quadVertices[0].position.x, list.quadVertices[12].position.x);
    // The middle stays over the object's x of 2, so the text has to turn about its centre and not
    // about one end.
    EXPECT_NEAR((low.x + high.x) / 2, 2, 0.1f);
    // Labels from earlier poses stay in the world, so each is hidden before the next; otherwise
    // the count of four and the bounds would take in both.
    label->gameObject().SetActive(false);
  }
}

TEST_F(WorldQuadBuilderTest, FontSizeTenIsAnEmOfOneWorldUnitAndScalesWithTheObject) {
  TextMesh* label = AddLabel("H");
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  const Vector3 up = camera->transform().up();
  auto height = [&] { return glm::dot(list.quadVertices[0].position - list.quadVertices[3].position, up); };
  Build();
  // Copied out before the next Build, because the lambda reads the list, which is refilled then.
  const float tall = height();
  // A capital's quad: its cap height (about 0.73 em) and the distance-field margin of 1/8 em
  // above and below.
  EXPECT_NEAR(tall, 0.73f + 0.25f, 0.05f);
  label->transform().SetLocalScale(Vector3(2));
  Build();
  EXPECT_NEAR(height(), 2 * tall, 1e-3f);
}

TEST_F(WorldQuadBuilderTest, FadingALabelDimsEveryGlyphWithoutLayingItOutAgain) {
  TextMesh* label = AddLabel("<color=#FF0000>-$</color>40");
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  label->outlineWidth = 0.05f;
  Build();
  const int layouts = label->layoutCount();
  // Changes alpha once the text is laid out; the unchanged layout count below shows that the
  // colour is applied when quads are written.
  label->color.a = 0.25f;
  Build();
  EXPECT_EQ(label->layoutCount(), layouts);
  ASSERT_EQ(list.quadCount(), 4u);
  for (const render::WorldQuadVertex& v : list.quadVertices) {
    // The markup gives red without an alpha, so the label's 0.25 reaches the red "-$" and the
    // plain "40" alike, and the outline dims with them.
    EXPECT_FLOAT_EQ(v.color.a, 0.25f);
    EXPECT_FLOAT_EQ(v.outline.a, 0.25f);
    EXPECT_LT(v.outlineEdge, 0.5f);
  }
  EXPECT_EQ(list.quadVertices[0].color, Color(1, 0, 0, 0.25f));
  // At zero alpha the label adds no quads at all, where it could have added invisible ones.
  label->color.a = 0;
  Build();
  EXPECT_TRUE(list.quadVertices.empty());
}

TEST_F(WorldQuadBuilderTest, LabelsAndParticlesTogetherAddOneDrawCall) {
  TextMesh* label = AddLabel("10");
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  AddBurst(25, {1, 0, 0});
  Build();
  // Two glyphs and 25 particles make 27 quads, all in the single draw call.
  EXPECT_EQ(list.quadCount(), 27u);
  EXPECT_EQ(list.drawCalls, 1);
  EXPECT_NE(list.atlas, nullptr);
}

TEST_F(WorldQuadBuilderTest, ItemsGoFarthestFirstUnlessASortingOrderSaysOtherwise) {
  // From the camera at (0, 10, -10) this burst is about 11.2 units away and the other about 18.
  // Their colours show which was written first.
  engine::ParticleSystem* near = AddBurst(1, {0, 0, -5}, {1, 0, 0, 1});
  engine::ParticleSystem* far = AddBurst(2, {0, 0, 5}, {0, 0, 1, 1});
  Build();
  ASSERT_EQ(list.quadCount(), 3u);
  EXPECT_EQ(list.quadVertices.front().color, far->startColor);
  EXPECT_EQ(list.quadVertices.back().color, near->startColor);
  // A higher order is drawn later and outranks distance, so the farther burst now follows the
  // nearer one.
  far->sortingOrder = 1;
  Build();
  EXPECT_EQ(list.quadVertices.front().color, near->startColor);
}

TEST_F(WorldQuadBuilderTest, ParticlesFaceTheCameraAtTheirSizeAndThoseOutOfViewAreLeftOut) {
  engine::ParticleSystem* system = AddBurst(1);
  // The size stays at 2 over the particle's life and the object is scaled by 1.5, hence the
  // expected width of 2 * 1.5 = 3.
  system->sizeOverLifetime = {2, 2};
  system->transform().SetLocalScale(Vector3(1.5f));
  Build();
  ASSERT_EQ(list.quadCount(), 1u);
  const Vector3 width = list.quadVertices[1].position - list.quadVertices[0].position;
  EXPECT_NEAR(glm::length(width), 3, 1e-4f);
  EXPECT_NEAR(glm::dot(width, CameraForward()), 0, 1e-4f);
  // This point is behind the camera, which looks forward and down from z = -10, so the five
  // particles add nothing and the count stays at 1.
  AddBurst(5, {0, 0, -40});
  Build();
  EXPECT_EQ(list.quadCount(), 1u);
}

TEST_F(WorldQuadBuilderTest, SteadyFramesOfLabelsAndLiveParticlesAllocateNothing) {
  for (int i = 0; i < 20; ++i) {
    TextMesh* label = AddLabel("<color=#FFD700>$</color>" + std::to_string(100 * i), {i * 0.5f - 5, 0, 2});
    label->faceCamera = i % 2 == 0;
  }
  // Starts empty so that the limit and lifetime are set before the 300 are emitted. A lifetime of
  // 10 seconds outlasts the five steps of 0.016, 0.08 in all, so none expires while allocations
  // are counted.
  engine::ParticleSystem* burst = AddBurst(0);
  burst->maxParticles = 300;
  burst->startLifetime = {10, 10};
  burst->Emit(300);
  Build();
  Build();
  // Two builds have already run, so storage that grows on first use is in place before counting
  // starts.
  render::AllocationCounter counter;
  for (int frame = 0; frame < 5; ++frame) {
    burst->Simulate(0.016f);
    Build();
  }
  EXPECT_EQ(counter.count(), 0);
  // More than 300 quads means labels were drawn besides the particles, so the zero above does not
  // come from an empty list.
  EXPECT_GT(list.quadCount(), 300u);
}

TEST_F(WorldQuadBuilderTest, ALabelOnALayerTheCameraDoesNotSeeIsNotDrawn) {
  TextMesh* label = AddLabel("hidden");
  label->gameObject().SetLayer(5);
  // Clears bit 5 alone, leaving the camera every other layer.
  camera->SetCullingMask(~(1 << 5));
  Build();
  EXPECT_TRUE(list.quadVertices.empty());
  EXPECT_EQ(list.drawCalls, 0);
}

}  // namespace

namespace {

// A price label's coin is the atlas's own icon, in its own colours; a name the atlas lacks
// draws nothing rather than a stand-in.
TEST_F(WorldQuadBuilderTest, InlineIconsComeFromTheSpriteAtlas) {
  TextMesh* label = AddLabel("<sprite name=" + std::string(render_test::kCoin) + ">5<sprite name=NoSuchIcon>");
  if (!label->resolvedFont()) GTEST_SKIP() << "the default font is not installed";
  Build();
  // The coin and the "5" give one quad each; the unknown name gives none.
  ASSERT_EQ(list.quadCount(), 2u);
  int icons = 0;
  const render::SpriteRegion* coin = render::Sprites().Find(render_test::kCoin);
  ASSERT_NE(coin, nullptr);
  for (std::size_t q = 0; q < list.quadCount(); ++q) {
    const render::WorldQuadVertex& corner = list.quadVertices[q * 4];
    // Icons are picked out by their shape value, so the check does not rely on where the coin
    // falls in the quad order.
    if (corner.shape != static_cast<float>(render::WorldQuadShape::Icon)) continue;
    ++icons;
    EXPECT_EQ(corner.color, Color::White());
    EXPECT_EQ(corner.uv, engine::Vector2(coin->x, coin->y));
    // Corner 2 lies opposite corner 0, so the two together pin the whole of the coin's region in
    // the atlas.
    EXPECT_EQ(list.quadVertices[q * 4 + 2].uv, engine::Vector2(coin->x + coin->width, coin->y + coin->height));
  }
  // Without this count the loop would pass even if no icon had been drawn.
  EXPECT_EQ(icons, 1);
}

}  // namespace
