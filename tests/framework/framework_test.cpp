/*
 * Checks the order of work within a frame, during shutdown and under a pause, by comparing a
 * shared journal of hook calls with an exact expected list. The fixture sets up an entity prefab,
 * a form, a config file and a running probe procedure. Tests ask the framework for work, and
 * Frame() then lets it finish and fires the events. The journal is shared by the logic classes,
 * the probe and some of the listeners, so tests clear it just before the step they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "framework/entity_events.h"
#include "framework/load_events.h"
#include "framework/ui_form_events.h"
#include "framework_test_world.h"

using namespace framework;
using namespace framework_test;

namespace {

// Notes what it finds when it runs, so a test can see which of the frame's work came before it.
class ProbeProcedure : public Procedure {
 public:
  explicit ProbeProcedure(Framework& fw) : fw_(fw) {}
  void OnUpdate(ProcedureManager&, float, float) override {
    // Entity 1 and "Speed" are what the ordering test asks for, so two True values mean that
    // showing and loading finished before the procedure ran.
    Journal().push_back(engine::Format("procedure: entity {0}, config {1}", fw_.entities().HasEntity(1),
                                       fw_.config().HasConfig("Speed")));
  }
  void OnLeave(ProcedureManager&, bool isShutdown) override {
    Journal().push_back(isShutdown ? "procedure:OnLeave(shutdown)" : "procedure:OnLeave");
  }

 private:
  Framework& fw_;
};

// Marks the point where the world's RunUpdate() reaches ordinary components, which Frame() calls
// after the framework's own update.
class NotingComponent : public engine::Component {
 public:
  void Update() override { Journal().push_back("component:Update"); }
};

class FrameworkOrderTest : public FrameworkTest {
 protected:
  FrameworkOrderTest() {
    Prefab("Entity/Coin", R"({"name": "Coin"})");
    Prefab("UI/Menu", R"({"name": "Menu", "rect": {}, "components": [{"type": "JournalForm"}]})");
    content.Write("Config/GameConfig.txt", "\tSpeed\t\t2\n");
    fw->entities().AddEntityGroup("Effect");
    fw->ui().AddUIGroup("Dialog");
    fw->procedures().AddProcedure<ProbeProcedure>(*fw);
    // From here on a frame adds a "procedure:" line, until the framework is shut down.
    fw->procedures().StartProcedure<ProbeProcedure>();
  }
};

TEST_F(FrameworkOrderTest, TheFrameworkSetsUpItsObjectsInASceneOfItsOwn) {
  engine::GameObject* root = fw->root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "GameFramework");
  EXPECT_EQ(root->scene()->name(), "GameFramework");
  EXPECT_NE(&world.activeScene(), root->scene()) << "objects the game makes go to its own scenes";
  EXPECT_NE(root->Find("Entity/Effect"), nullptr);
  EXPECT_EQ(root->Find("UI/UICanvasRoot"), fw->ui().canvasRoot());
  EXPECT_NE(root->Find("UI/UICanvasRoot/Dialog"), nullptr);
}

TEST_F(FrameworkOrderTest, LoadsShowsAndTheirEventsAreDoneBeforeTheProcedureAndTheComponentsRun) {
  world.CreateGameObject("Player")->AddComponent<NotingComponent>();
  Listen<ShowEntitySuccessEventArgs>([](const ShowEntitySuccessEventArgs&) { Journal().push_back("event: shown"); });
  Listen<ConfigLoadedEventArgs>([](const ConfigLoadedEventArgs&) { Journal().push_back("event: config"); });
  Frame();  // the component starts
  // The warm-up frame has already run the probe, so its entry is dropped to leave only the
  // measured frame.
  Journal().clear();

  fw->config().ReadData("Assets/MainGame/Config/GameConfig.txt");
  fw->entities().ShowEntity(1, "JournalEntity", Asset("Entity/Coin"), "Effect");
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"1:OnInit", "1:OnShow", "event: config", "event: shown",
                                                 "procedure: entity True, config True", "component:Update"}));
}

TEST_F(FrameworkOrderTest, ShutdownLeavesTheProcedureThenClosesFormsThenHidesEntities) {
  fw->entities().ShowEntity(1, "JournalEntity", Asset("Entity/Coin"), "Effect");
  fw->ui().OpenUIForm(Asset("UI/Menu"), "Dialog");
  Frame();
  int heardAfter = 0;
  Listen<CloseUIFormCompleteEventArgs>([&](const CloseUIFormCompleteEventArgs&) { ++heardAfter; });
  Listen<HideEntityCompleteEventArgs>([&](const HideEntityCompleteEventArgs&) { ++heardAfter; });
  // Leaves the clock paused, so that the later check for a time scale of 1 has something to prove.
  fw->base().PauseGame();
  Journal().clear();

  fw->Shutdown();
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"procedure:OnLeave(shutdown)", "Menu:OnClose(shutdown)", "1:OnHide(shutdown)"}));
  EXPECT_TRUE(fw->isShutdown());
  EXPECT_EQ(world.FindScene("GameFramework"), nullptr);
  EXPECT_EQ(fw->root(), nullptr);
  Frame();
  EXPECT_EQ(heardAfter, 0) << "nothing is fired on the way down";

  // The new framework is built before the assignment destroys the old one, so the old destructor
  // runs while the new scene exists and must leave it alone.
  fw = std::make_unique<Framework>(world, registry);
  EXPECT_EQ(world.time().timeScale, 1) << "a restarted framework does not inherit the pause";
  ASSERT_NE(fw->root(), nullptr);
  EXPECT_EQ(fw->root()->scene(), world.FindScene("GameFramework"));
}

TEST_F(FrameworkOrderTest, PausingStopsGameTimeForEntitiesButNotRealTime) {
  fw->entities().ShowEntity(1, "JournalEntity", Asset("Entity/Coin"), "Effect");
  Frame();
  fw->base().PauseGame();
  Frame(0.2f);
  EXPECT_EQ(world.time().deltaTime, 0);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.2f);
  auto* logic = dynamic_cast<JournalEntity*>(fw->entities().GetEntity(1)->logic());
  // The field starts at -1 and a running frame stores its own step, so 0 shows that OnUpdate was
  // still called, with no game time.
  EXPECT_EQ(logic->lastElapsed, 0);
  fw->base().ResumeGame();
  Frame(0.2f);
  EXPECT_FLOAT_EQ(logic->lastElapsed, 0.2f);
}

}  // namespace
