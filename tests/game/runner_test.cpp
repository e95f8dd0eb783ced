// The runner mini-game: the gates' arithmetic, the road's clamp, the map cycle and the gates'
// sign texts as rules, then the same through the shipped runner scene played in a test world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/asset_registry.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/scene_service.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/minigames/runner/door_zone_script.h"
#include "game/minigames/runner/human_control.h"
#include "game/minigames/runner/main_game_controller.h"
#include "game/minigames/runner/my_player_control.h"
#include "game/minigames/runner/runner_prefs.h"
#include "game/minigames/runner/runner_rules.h"
#include "game/minigames/runner/title_cursor_script.h"
#include "game/util/asset_path.h"
#include "game_services.h"

namespace {

using namespace game::MiniGame_RunnerGame;

// One gate applied to a crowd of a given size. The expected outcome lists count, created and
// removed in that order, and in each row count equals before plus created minus removed: 10 + 0 -
// 7 = 3 for the first.
struct GateCase {
  const char* name;
  ZoneChangeType type;
  int number;
  int before;
  GateOutcome expected;
};

// Division drops the remainder, so 10 by 3 keeps 3 and removes 7. Minus 20 on a crowd of 10
// removes the 10 that exist, not 20. Multiplying 10 by 3 creates 20, because the first 10 stay. A
// zero divisor or a negative number leaves the crowd alone, so minus -4 does not act as plus 4,
// and the huge multiplication ends at 999, which is 499 created on top of 500.
const GateCase kGateCases[] = {
    {"divide 3 with 10 leaves 3", ZoneChangeType::Divide, 3, 10, {3, 0, 7}},
    {"minus 20 with 10 leaves none", ZoneChangeType::Minus, 20, 10, {0, 0, 10}},
    {"multiply 1 keeps the count", ZoneChangeType::Multi, 1, 10, {10, 0, 0}},
    {"multiply 0 removes everybody", ZoneChangeType::Multi, 0, 10, {0, 0, 10}},
    {"divide 0 changes nothing", ZoneChangeType::Divide, 0, 10, {10, 0, 0}},
    {"add 5", ZoneChangeType::Add, 5, 10, {15, 5, 0}},
    {"multiply 3 creates twice the crowd", ZoneChangeType::Multi, 3, 10, {30, 20, 0}},
    {"a negative number changes nothing", ZoneChangeType::Minus, -4, 10, {10, 0, 0}},
    {"the crowd stops growing short of overflow", ZoneChangeType::Multi, 1000000, 500, {999, 499, 0}},
};

TEST(RunnerRules, GatesChangeTheCrowd) {
  for (const GateCase& c : kGateCases) {
    GateOutcome got = ApplyGate(c.type, c.number, c.before);
    EXPECT_EQ(got.count, c.expected.count) << c.name;
    EXPECT_EQ(got.created, c.expected.created) << c.name;
    EXPECT_EQ(got.removed, c.expected.removed) << c.name;
  }
}

// The crowd size gives a scope radius and the radius gives the sideways limit for the runner, so a
// wider crowd gets a smaller limit. The pairs 9 and 10, and 199 and 200, sit on both sides of a
// step: 9.4 drops to 8.9 at ten people, and 7.4 to 6.4 at two hundred.
TEST(RunnerRules, TheRoadNarrowsAsTheCrowdGrows) {
  const struct {
    int people;
    float clamp;
  } cases[] = {{0, 9.4f}, {9, 9.4f}, {10, 8.9f}, {50, 8.4f}, {100, 7.4f}, {199, 7.4f}, {200, 6.4f}, {900, 6.4f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RoadClamp(ScopeRadiusFor(c.people)), c.clamp) << c.people;
}

TEST(RunnerRules, MapsCycleFromThreeToTwelveAndBack) {
  // A stored number outside 3 to 12 plays map 3 and not the nearest end: 13 and 40 both give 3, as
  // do -5 and 1.
  const struct { int stored, played; } cases[] = {{-5, 3}, {1, 3}, {3, 3}, {7, 7}, {12, 12}, {13, 3}, {40, 3}};
  for (const auto& c : cases) EXPECT_EQ(RunnerMapFor(c.stored), c.played) << c.stored;
  int level = kFirstMap;
  // Nine steps lead from map 3 to map 12, and the tenth wraps round to 3.
  for (int i = 0; i < kLastMap - kFirstMap; ++i) level = NextRunnerMap(level);
  EXPECT_EQ(level, 12);
  EXPECT_EQ(NextRunnerMap(level), 3);
  EXPECT_EQ(RunnerMapAsset(12), "Runner_Map_12");
}

// A sign replaces each digit equal to the hidden number and keeps the rest of the text. With 5
// hidden, 15 becomes a 1 and a circle, and 55 becomes two circles. The operator in front stays
// visible.
TEST(RunnerRules, ASignHidesItsDigitInTheGatesNumbers) {
  const std::string circle = "<size=30><sprite name=Circle></size>";
  EXPECT_EQ(GateTextWithSign(ZoneChangeType::Add, 15, 5, ZoneSignType::Circle), "+1" + circle);
  EXPECT_EQ(GateTextWithSign(ZoneChangeType::Minus, 55, 5, ZoneSignType::Circle), "-" + circle + circle);
  // Numbers without the digit, no sign, or a hidden number of two digits show as they are.
  EXPECT_EQ(GateTextWithSign(ZoneChangeType::Multi, 3, 5, ZoneSignType::Circle), "x3");
  EXPECT_EQ(GateTextWithSign(ZoneChangeType::Add, 15, 5, ZoneSignType::None), "+15");
  EXPECT_EQ(GateTextWithSign(ZoneChangeType::Add, 15, 15, ZoneSignType::Triangle), "+15");
  EXPECT_EQ(GateText(ZoneChangeType::Divide, 3), "÷3");
  EXPECT_EQ(SignBannerText(ZoneSignType::Rectangle, 7), "<size=95><sprite name=Rectangle><sprite name=Equal></size>7");
}

// The shipped runner scene loaded over the game's services, run frame by frame in the
// application's order.
class RunnerScene : public ::testing::Test {
 protected:
  // The asset root comes from the environment and is set before the services are built over the
  // world. Without the variable the assertion fails here, and GoogleTest then skips the test body,
  // which would otherwise use null services.
  void SetUp() override {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    world.assets().SetRoot(std::string(source) + "/assets/MainGame");
    services = std::make_unique<game_test::GameServices>(world);
  }
  // The services were built over the world, so they are released while it still exists.
  void TearDown() override { services.reset(); }

  // Plays one step of game time, a sixtieth of a second by default. BeginFrame comes first because
  // the framework is handed the delta times the world has just computed, and the framework runs
  // ahead of the components, the fixed steps, the tweens and the late update.
  void Frame(float dt = 1.0f / 60) {
    world.BeginFrame(dt);
    services->framework().Update(world.time().deltaTime, world.time().unscaledDeltaTime);
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunTweens();
    world.RunLateUpdate();
    world.EndFrame();
  }
  // Plays whole frames until the time is covered, so 0.6 seconds is about 36 frames.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
  }

  // Loads a runner scene and lets it start; its runner, or null.
  MyPlayerControl* Load(const char* scene = "RunnerGame") {
    // The address is kept in the fixture because Unload needs the same one.
    address = game::AssetPath::GetScenePath(scene);
    services->framework().scenes().LoadScene(address);
    // Loading can take several frames, so this waits for the controller to appear but gives up
    // after ten. The extra frame below lets the scene run once more before a test touches the
    // runner.
    for (int i = 0; i < 10 && !MainGameController::Instance; ++i) Frame();
    Frame();
    return MainGameController::Instance ? MainGameController::Instance->myPlayerControl.get() : nullptr;
  }
  void Unload() {
    services->framework().scenes().UnloadScene(address);
    // Waits up to five frames for the scene to go, so that a following Load does not begin with
    // the old one still there.
    for (int i = 0; i < 5 && services->framework().scenes().SceneIsLoaded(address); ++i) Frame();
  }
  int Sent(const std::string& name) const {
    // An event that was never sent has no entry in the counts, and the lookup turns that into 0.
    auto counts = game::GF::AD->sentEventCounts();
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
  }

  engine::World world;
  std::unique_ptr<game_test::GameServices> services;
  std::string address;
};

// Each case gets a freshly loaded scene, since the crowd left by one gate would change the result
// of the next. Adding 10 must give exactly 10 followers, which also shows that the scene starts
// with none.
TEST_F(RunnerScene, GatesGrowAndShrinkTheCrowdItself) {
  struct Case {
    const char* name;
    ZoneChangeType type;
    int number;
    int after;
  };
  const Case cases[] = {{"divide 3", ZoneChangeType::Divide, 3, 3},
                        {"minus 20", ZoneChangeType::Minus, 20, 0},
                        {"multiply 0", ZoneChangeType::Multi, 0, 0},
                        {"divide 0", ZoneChangeType::Divide, 0, 10}};
  for (const Case& c : cases) {
    MyPlayerControl* runner = Load();
    ASSERT_NE(runner, nullptr);
    runner->ApplyGate(ZoneChangeType::Add, 10);
    ASSERT_EQ(runner->humanControls().size(), 10u) << c.name;
    runner->ApplyGate(c.type, c.number);
    // Removed people take a moment to fall away, and the child count below would still include
    // them without this time.
    Run(0.6f);
    // The same number is kept in four places: the runner's count, its list of followers, the
    // title's number and the children of the container. A gate has to bring all four into line.
    EXPECT_EQ(runner->peopleCount, c.after) << c.name;
    EXPECT_EQ(runner->humanControls().size(), static_cast<size_t>(c.after)) << c.name;
    EXPECT_EQ(runner->titleCursorScript->Count, c.after) << c.name;
    // Who fell away is gone from the scene too.
    EXPECT_EQ(runner->humanContainer->gameObject().childCount(), c.after) << c.name;
    Unload();
  }
}

TEST_F(RunnerScene, MultiplyOneCreatesNobodyAndGathersTheCrowdOnTheRunner) {
  MyPlayerControl* runner = Load();
  ASSERT_NE(runner, nullptr);
  // The ten added people must still be the same number after multiplying by 1. The gate's visible
  // effect is the spawn radius of 0, which draws the crowd together on the runner.
  runner->ApplyGate(ZoneChangeType::Add, 10);
  runner->ApplyGate(ZoneChangeType::Multi, 1);
  EXPECT_EQ(runner->peopleCount, 10);
  EXPECT_EQ(runner->humanControls().size(), 10u);
  EXPECT_FLOAT_EQ(runner->createPeopleRadius, 0);
}

TEST_F(RunnerScene, WithTwoHundredPeopleTheRunnerStaysWithinSixPointFour) {
  MyPlayerControl* runner = Load();
  ASSERT_NE(runner, nullptr);
  // 200 is the first crowd size with the 6.4 limit; one person fewer would still allow 7.4.
  runner->ApplyGate(ZoneChangeType::Add, 200);
  runner->StartTouch();
  ASSERT_EQ(runner->peopleCount, 200);
  // The drag is far longer than the road is wide, so the position that results is the limit
  // itself. The second drag tests the other side in the same way.
  runner->TouchMove({100000, 0, 0});
  EXPECT_FLOAT_EQ(runner->transform().position().x, 6.4f);
  runner->TouchMove({-100000, 0, 0});
  Frame();
  EXPECT_FLOAT_EQ(runner->transform().position().x, -6.4f);
  // Nobody strays beyond the road either.
  Run(1);
  // The followers spread around the runner and so get a wider bound than its own 6.4.
  for (const auto& human : runner->humanControls()) EXPECT_LE(std::abs(human->transform().position().x), 10.5f);
}

TEST_F(RunnerScene, ASignBoardHidesFiveInFifteenOnTheGates) {
  MyPlayerControl* runner = Load();
  ASSERT_NE(runner, nullptr);
  engine::GameObject* gateObject =
      services->framework().scenes().Instantiate("Assets/MainGame/Entity/Runner/Gate", runner->gameObject());
  ASSERT_NE(gateObject, nullptr);
  auto* gate = gateObject->GetComponent<DoorZoneScript>();
  // The types and numbers are filled in before Init, which sets the gate up from them, and the
  // sign is applied last to the finished texts. The left 15 contains the hidden 5 and changes,
  // while the right 4 does not and stays readable.
  gate->leftChangeType = ZoneChangeType::Add;
  gate->leftNumber = 15;
  gate->rightChangeType = ZoneChangeType::Minus;
  gate->rightNumber = 4;
  gate->Init();
  gate->ChangeNumToSign(5, ZoneSignType::Circle);
  EXPECT_EQ(gate->leftText->text, "+1<size=30><sprite name=Circle></size>");
  EXPECT_EQ(gate->rightText->text, "-4");
  // The good side looks good and the bad side bad.
  EXPECT_TRUE(gateObject->Find("DoorsLeft/Good")->activeSelf());
  EXPECT_FALSE(gateObject->Find("DoorsRight/Good")->activeSelf());
}

TEST_F(RunnerScene, TheRunnerLevelStartsAtThreeAndCyclesBackAfterTwelve) {
  // No scene is loaded and no level is stored yet, so this is the starting value.
  EXPECT_EQ(MainGameController::Level(), 3);
  game::GF::Setting->SetInt(kLevelKey, 12);
  ASSERT_NE(Load(), nullptr);
  EXPECT_EQ(MainGameController::Instance->loadLevel, 12);
  EXPECT_EQ(Sent("Runner_Start"), 1);
  EXPECT_EQ(Sent("Runner_FirstStart"), 1);
  // The mark now holds 12, and the later load of map 3 sends no second Runner_FirstStart.
  EXPECT_EQ(game::GF::Setting->GetInt(kFirstStartKey), 12);
  MainGameController::Instance->OnFinish(4);
  // Finishing stores 12 + 1 = 13 without wrapping it. The wrap happens at the next load, which
  // plays map 3 and writes 3 back to the settings, as checked after the reload.
  EXPECT_EQ(game::GF::Setting->GetInt(kLevelKey), 13);
  EXPECT_EQ(game::GF::Setting->GetInt(kAddPeopleKey), 4);
  EXPECT_EQ(game::GF::Setting->GetString(kCreateFollowerKey, "unset"), "");
  EXPECT_EQ(Sent("Runner_Finish"), 1);
  EXPECT_EQ(Sent("Runner_FirstFinish"), 1);
  Unload();
  ASSERT_NE(Load(), nullptr);
  EXPECT_EQ(MainGameController::Instance->loadLevel, 3);
  EXPECT_EQ(game::GF::Setting->GetInt(kLevelKey), 3);
  // A map played before is no first start.
  EXPECT_EQ(Sent("Runner_FirstStart"), 1);
}

TEST_F(RunnerScene, EveryMapOfTheCycleBuildsWithGatesAndAFinish) {
  for (int level = kFirstMap; level <= kLastMap; ++level) {
    // The stored level decides which map the scene builds, so it has to be written before Load.
    game::GF::Setting->SetInt(kLevelKey, level);
    ASSERT_NE(Load(), nullptr) << level;
    engine::Transform* map = MainGameController::Instance->mapTrans.get();
    ASSERT_NE(map, nullptr) << level;
    EXPECT_EQ(map->gameObject().name(), RunnerMapAsset(level));
    // At least four gates are required on each map. The lookup of the finish covers the path that
    // the stairs need to exist under.
    EXPECT_GE(map->gameObject().Find("Zones")->GetComponentsInChildren<DoorZoneScript>().size(), 4u) << level;
    EXPECT_NE(map->gameObject().Find("FinishStairs/MovePoints"), nullptr) << level;
    Unload();
  }
}

TEST_F(RunnerScene, ThePaidEntrancesRunnerBringsParticipants) {
  // This scene differs from the default one in the follower skin set on its controller. OnFinish
  // turns that skin into the stored follower kind, which is what the checks follow from start to
  // end.
  MyPlayerControl* runner = Load("RunnerGame_CPI");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(MainGameController::Instance->FollowerSkin, TestFollowerSkin::Participant);
  EXPECT_EQ(MainGameController::Instance->SceneName, "RunnerGame_CPI");
  MainGameController::Instance->OnFinish(2);
  EXPECT_EQ(game::GF::Setting->GetString(kCreateFollowerKey), kParticipantKind);
}

}  // namespace
