#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/asset_registry.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/entity_events.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "game/boot/gf.h"
#include "game/data/param_map.h"
#include "game/world/entity_extension.h"
#include "game_services.h"

using engine::Vector3;
using game::ParamMap;
namespace ee = game::EntityExtension;

namespace {

// Stands in for the game's entity bases: places itself from the show parameters and keeps
// what it was shown with.
class PlacedEntity : public framework::EntityLogic {
 public:
  ParamMap shownWith;
  // Parameters that are absent leave the transform as it was, and user data of another type counts
  // as an empty map, so shownWith never keeps values from an earlier show.
  void OnShow(const framework::UserData& userData) override {
    const ParamMap* params = userData.As<ParamMap>();
    shownWith = params ? *params : ParamMap{};
    if (auto* v = shownWith.Find(game::ShowParams::Position)) transform().SetPosition(*v);
    if (auto* v = shownWith.Find(game::ShowParams::Rotation)) transform().SetEulerAngles(*v);
    if (auto* v = shownWith.Find(game::ShowParams::LocalScale)) transform().SetLocalScale(*v);
  }
};
// Two separate types, so that each logic name has its own component and a lookup by type tells
// which one the prefab asked for.
class ParticleStandIn : public PlacedEntity {};
class BillboardStandIn : public PlacedEntity {};

// The shipped effect prefabs shown by the game's services, with stand-ins for the effect logics.
class EffectHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    world.assets().SetRoot(std::string(source) + "/assets/MainGame");
    services = std::make_unique<game_test::GameServices>(world, [](engine::ComponentRegistry& registry) {
      engine::RegisterEngineComponents(registry);
      registry.Register<ParticleStandIn>(std::string(ee::kParticleLogic));
      registry.Register<BillboardStandIn>(std::string(ee::kBillboardLogic));
    });
    fw = &services->framework();
    // Ids start over for each test, which is why the first effect shown can be expected to have id
    // 1.
    ee::ResetEntityIds();
    world.input().screenSize = {540, 960};
    GameObject* cam = world.CreateGameObject("Main Camera", nullptr, true);
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 19, -13});
    // From 19 up and 13 back, a tilt of 55 degrees meets the ground about 19 / tan 55 = 13.3
    // ahead, so the view is centred close to the world's origin.
    cam->transform().SetEulerAngles({55, 0, 0});
    mainCamera = cam->AddComponent<engine::Camera>();
  }
  using GameObject = engine::GameObject;

  // One turn of the main loop. The framework updates first, so an entity it shows in this frame
  // already exists when the components update and the tweens run.
  void Frame(float seconds = 0.05f) {
    world.BeginFrame(seconds);
    fw->Update(world.time().deltaTime, world.time().unscaledDeltaTime);
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunTweens();
    world.RunLateUpdate();
    world.EndFrame();
  }
  void Run(float seconds, float dt = 0.05f) {
    // Adding a half rounds to the nearest frame count; a quotient such as 7.9999 for 0.4 / 0.05
    // would otherwise be cut to 7 frames instead of 8.
    for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) Frame(dt);
  }
  GameObject* Shown(int id) const {
    framework::Entity* entity = fw->entities().GetEntity(id);
    return entity ? &entity->gameObject() : nullptr;
  }
  // Counts the handlers for both outcomes of a show, so a helper that leaves one behind after its
  // entity has loaded or failed raises the number.
  std::size_t Waiting() const {
    return fw->events().Count(framework::ShowEntitySuccessEventArgs::EventId()) +
           fw->events().Count(framework::ShowEntityFailureEventArgs::EventId());
  }
  static void ExpectNear(const Vector3& a, const Vector3& b, float within = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
    EXPECT_NEAR(a.z, b.z, within);
  }

  // Members are destroyed in reverse order: the services go before the world they were built on,
  // and the log goes last, after both.
  LogCapture log;
  engine::World world;
  std::unique_ptr<game_test::GameServices> services;
  framework::Framework* fw = nullptr;
  engine::Camera* mainCamera = nullptr;
};

struct ParticleCase {
  const char* fxName;
  float scale;  // 0: ShowParticle, otherwise ShowParticleBigger
};

class ShowParticleTest : public EffectHelpersTest, public ::testing::WithParamInterface<ParticleCase> {};

TEST_P(ShowParticleTest, ShowsTheEffectWhereAskedWithItsLifeTimeAndItBursts) {
  const ParticleCase& c = GetParam();
  const Vector3 at(3, 0, 4);
  const int id = c.scale > 0 ? ee::ShowParticleBigger(c.fxName, at, c.scale, 3) : ee::ShowParticle(c.fxName, at, 3);
  EXPECT_EQ(id, 1);
  // Shown in the first frame; its emitters start in the next.
  Frame();
  Frame();
  GameObject* fx = Shown(id);
  ASSERT_NE(fx, nullptr);
  auto* logic = fx->GetComponent<ParticleStandIn>();
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(fw->entities().GetEntity(id)->entityAssetName(),
            "Assets/MainGame/Entity/Effect/" + std::string(c.fxName) + ".json");
  EXPECT_EQ(logic->shownWith.Get(game::ShowParams::LifeTime), 3);
  ExpectNear(fx->transform().position(), at);
  ExpectNear(fx->transform().localScale(), Vector3(c.scale > 0 ? c.scale : 1));
  // The plain call must leave the scale out of the parameters altogether, not pass a scale of 1.
  EXPECT_EQ(logic->shownWith.Contains(game::ShowParams::LocalScale), c.scale > 0);
  int particles = 0;
  for (auto* system : fx->GetComponentsInChildren<engine::ParticleSystem>()) particles += system->particleCount();
  EXPECT_GT(particles, 10);
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Error, {""}));
}

INSTANTIATE_TEST_SUITE_P(Effects, ShowParticleTest,
                         ::testing::Values(ParticleCase{"CashBurst", 0}, ParticleCase{"UnlockSparkle", 0},
                                           ParticleCase{"CashBurst", 1.5f}),
                         [](const auto& info) {
                           // CashBurst appears twice in the values and GoogleTest needs distinct
                           // names, so the scaled case gets a suffix.
                           return std::string(info.param.fxName) + (info.param.scale > 0 ? "Bigger" : "");
                         });

TEST_F(EffectHelpersTest, AMissingEffectIsLoggedAndLeavesNothingWaiting) {
  const std::size_t before = Waiting();
  const int id = ee::ShowPopText({0, 0, 0}, {0, 1, 0}, "+5", 1, 10);
  // Moved after the request, because the asset is not looked for until the next frame; the load
  // then fails while the helper is waiting for its outcome.
  world.assets().SetRoot(world.assets().root() / "Nowhere");
  Frame();
  EXPECT_EQ(Shown(id), nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"MoneyText"}));
  EXPECT_EQ(Waiting(), before);
}

TEST_F(EffectHelpersTest, APopTextGrowsWhileRisingThenFadesAndHides) {
  const Vector3 start(1, 2, 0), end(1, 5, 0);
  const int id = ee::ShowPopText(start, end, "+$30", 0.8f, 12);
  Frame();
  GameObject* text = Shown(id);
  ASSERT_NE(text, nullptr);
  auto* label = text->GetComponent<engine::TextMesh>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+$30");
  EXPECT_FLOAT_EQ(label->fontSize, 12);
  EXPECT_FLOAT_EQ(label->color.a, 1);

  // Half of the 0.8 s rise: size and height must both lie strictly between their start and end
  // values.
  Run(0.4f);
  const float halfway = text->transform().localScale().x;
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.95f);
  EXPECT_GT(text->transform().position().y, start.y);
  EXPECT_LT(text->transform().position().y, end.y);

  // Now 0.85 s have run since the first frame, enough to finish the rise and to have begun the
  // fade.
  Run(0.45f);
  ExpectNear(text->transform().position(), end);
  ExpectNear(text->transform().localScale(), Vector3(1));
  EXPECT_LT(label->color.a, 1);
  // The fade's quarter second, and the frame the sequence took to start.
  Run(0.3f);
  EXPECT_EQ(Shown(id), nullptr);
  // The label can still be read after the hide because the text object is pooled, not destroyed.
  EXPECT_FLOAT_EQ(label->color.a, 0);
}

TEST_F(EffectHelpersTest, APopTextShownWhilePausedStillMovesAndHidesAtItsEnd) {
  // Scaled time stands still from here, so the text can reach its end only on unscaled time. The
  // 0.3 s at the end of the test cover the quarter second of fading.
  world.time().timeScale = 0;
  const int id = ee::ShowPopText({0, 1, 0}, {0, 4, 0}, "+1", 0.5f, 10);
  Frame();
  GameObject* text = Shown(id);
  ASSERT_NE(text, nullptr);
  Run(0.5f);
  ExpectNear(text->transform().position(), {0, 4, 0});
  Run(0.3f);
  EXPECT_EQ(Shown(id), nullptr);
}

TEST_F(EffectHelpersTest, APooledTextShownAgainForgetsItsEarlierShow) {
  const int first = ee::ShowPopText({0, 0, 0}, {0, 3, 0}, "+1", 0.5f, 10);
  Frame();
  GameObject* text = Shown(first);
  // Hidden in the middle of its rise. Had its sequence lived on, it would have ended after 0.5 s +
  // 0.25 s, within the second run below, and pulled the reused text towards its old end or hidden
  // it.
  ee::HideEntitySafe(first);
  const int second = ee::ShowPopText({5, 0, 0}, {5, 1, 0}, "+2", 1, 8);
  Frame();
  ASSERT_EQ(Shown(second), text);
  Run(1);
  ExpectNear(text->transform().position(), {5, 1, 0});
  EXPECT_EQ(text->GetComponent<engine::TextMesh>()->text, "+2");
}

TEST_F(EffectHelpersTest, TheOutOfMoneyTextStandsOverTheWorldPointOnTheUiCamera) {
  GameObject* uiObject = world.CreateGameObject("UICamera", nullptr, true);
  // Far from the main camera, so the text matches the point on screen only if its place is
  // converted from one camera's view to the other's.
  uiObject->transform().SetPosition({100, 0, -10});
  auto* uiCamera = uiObject->AddComponent<engine::Camera>();
  uiCamera->SetOrthographic(true);
  uiCamera->SetOrthographicSize(6.67f);
  uiCamera->SetDepth(1);
  const Vector3 over(2, 0, 3);
  const int id = ee::PopScreenText("Not enough money!", over, 1.5f, 0.6f);
  Frame();
  GameObject* text = Shown(id);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->layer(), 5);
  EXPECT_EQ(text->GetComponent<engine::TextMesh>()->text, "Not enough money!");
  const Vector3 start = text->transform().position();
  const engine::Vector2 screen = world.input().screenSize;
  const Vector3 viewport = mainCamera->WorldToViewportPoint(over, screen);
  const Vector3 seen = uiCamera->WorldToViewportPoint(start, screen);
  EXPECT_NEAR(seen.x, viewport.x, 1e-4f);
  EXPECT_NEAR(seen.y, viewport.y, 1e-4f);
  // The text starts at no size and grows as it rises.
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 0);
  Run(0.6f);
  ExpectNear(text->transform().position(), start + Vector3(0, 1.5f, 0));
  Run(0.3f);
  EXPECT_EQ(Shown(id), nullptr);
}

TEST_F(EffectHelpersTest, WithoutAUiCameraTheOutOfMoneyTextStandsInTheMainView) {
  const Vector3 over(-2, 0, 1);
  const int id = ee::PopScreenText("No cash", over, 1, 0.5f);
  Frame();
  GameObject* text = Shown(id);
  ASSERT_NE(text, nullptr);
  // With no second view to convert to, the text stands at the world point itself and stays on
  // layer 0.
  ExpectNear(text->transform().position(), over, 1e-2f);
  EXPECT_EQ(text->layer(), 0);
}

}  // namespace
