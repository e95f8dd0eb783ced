/*
 * Drives a ProcedureManager through start, update, change, shutdown and refusal, and compares the
 * order of the hooks it calls with an expected list. Three procedures share one journal: Launch
 * moves on to Menu from its own OnEnter, and Menu moves on to Game from its first update. Menu
 * passes the level number to Game through the manager's data, which outlives each change. The last
 * test exercises ProcedureData alone, with its typed reads and fallbacks.
 */
#include "framework/procedure_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.h"

using namespace framework;
using engine::LogLevel;

namespace {

using Journal = std::vector<std::string>;

// Notes every hook as "<name>.<Hook>".
class Recording : public Procedure {
 public:
  Recording(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  void OnInit(ProcedureManager&) override { Note("Init"); }
  void OnEnter(ProcedureManager&) override { Note("Enter"); }
  void OnUpdate(ProcedureManager&, float elapsed, float real) override {
    // Times are written in whole tenths, cut off by the cast, so the journal holds no float text:
    // Update(0.0f, 0.5f) is noted as "Update(0,5)".
    Note("Update(" + std::to_string(static_cast<int>(elapsed * 10)) + "," +
         std::to_string(static_cast<int>(real * 10)) + ")");
  }
  void OnLeave(ProcedureManager&, bool isShutdown) override { Note(isShutdown ? "Leave(shutdown)" : "Leave"); }
  void OnDestroy(ProcedureManager&) override { Note("Destroy"); }

 protected:
  void Note(const std::string& hook) { journal_.push_back(name_ + "." + hook); }

 private:
  std::string name_;
  // A reference to the fixture's journal, so the entries of all three procedures land in one list
  // in call order.
  Journal& journal_;
};

class Menu;
class Game;

// Changes on from its own OnEnter, the way a launch step does.
class Launch : public Recording {
 public:
  explicit Launch(Journal& j) : Recording("Launch", j) {}
  // Defined further down, once Menu is a complete type.
  void OnEnter(ProcedureManager& owner) override;
};

class Menu : public Recording {
 public:
  explicit Menu(Journal& j) : Recording("Menu", j) {}
  void OnInit(ProcedureManager& owner) override {
    Recording::OnInit(owner);
    // Set during initialisation, before any procedure is entered. The shutdown test looks for this
    // key to see that the data was cleared.
    owner.data().Set("EnterNextLevel", false);
  }
  void OnUpdate(ProcedureManager& owner, float elapsed, float real) override;
};

class Game : public Recording {
 public:
  explicit Game(Journal& j) : Recording("Game", j) {}
  void OnEnter(ProcedureManager& owner) override {
    Recording::OnEnter(owner);
    // Copied on entry, so levelId keeps the value the data had when Game was entered, whatever is
    // stored later.
    levelId = owner.data().Get<int>("LevelId");
  }
  void BackHome(ProcedureManager& owner) { owner.ChangeState<Menu>(); }
  int levelId = 0;
};

void Launch::OnEnter(ProcedureManager& owner) {
  Recording::OnEnter(owner);
  // The change is asked for while the manager is still inside Launch's enter hook. The note is
  // made first, so the journal reads Launch.Enter, Launch.Leave, Menu.Enter.
  owner.ChangeState<Menu>();
}

void Menu::OnUpdate(ProcedureManager& owner, float elapsed, float real) {
  Recording::OnUpdate(owner, elapsed, real);
  // Must be stored before the change, because Game reads LevelId in its OnEnter.
  owner.data().Set("LevelId", 12);
  owner.ChangeState<Game>();
}

class ProcedureManagerTest : public ::testing::Test {
 protected:
  ProcedureManagerTest() {
    manager.AddProcedure<Launch>(journal);
    manager.AddProcedure<Menu>(journal);
    manager.AddProcedure<Game>(journal);
  }
  Journal Take() {
    Journal out;
    // The swap empties the shared journal, so the next expectation sees only the hooks that ran
    // after this call.
    out.swap(journal);
    return out;
  }

  // Declared before the manager and so destroyed after it; the procedures hold a reference to it.
  Journal journal;
  ProcedureManager manager;
};

TEST_F(ProcedureManagerTest, StartInitialisesAllThenEntersTheEntrance) {
  ASSERT_TRUE(manager.StartProcedure<Launch>());
  // All three are initialised in the order they were added before the entrance is entered. Menu is
  // already current when StartProcedure returns.
  EXPECT_EQ(Take(), (Journal{"Launch.Init", "Menu.Init", "Game.Init", "Launch.Enter", "Launch.Leave", "Menu.Enter"}));
  EXPECT_TRUE(manager.IsCurrentProcedure<Menu>());
  EXPECT_FALSE(manager.IsCurrentProcedure<Game>());
  EXPECT_TRUE(manager.IsCurrentProcedure<Recording>()) << "a base class passes the test too";
  EXPECT_EQ(manager.GetCurrentProcedure<Game>(), nullptr);
  EXPECT_EQ(manager.currentProcedure(), manager.GetProcedure<Menu>());
}

TEST_F(ProcedureManagerTest, UpdateRunsTheCurrentProcedureWithBothTimes) {
  manager.StartProcedure<Launch>();
  Take();
  manager.Update(0.0f, 0.5f);
  // Game is entered within this update but gets no update of its own until the next call.
  EXPECT_EQ(Take(), (Journal{"Menu.Update(0,5)", "Menu.Leave", "Game.Enter"}));
  manager.Update(0.1f, 0.1f);
  EXPECT_EQ(Take(), (Journal{"Game.Update(1,1)"}));
}

TEST_F(ProcedureManagerTest, ProcedureDataSurvivesChanges) {
  manager.StartProcedure<Launch>();
  manager.Update(0, 0);
  ASSERT_TRUE(manager.IsCurrentProcedure<Game>());
  EXPECT_EQ(manager.GetCurrentProcedure<Game>()->levelId, 12);
  manager.data().Set("NextScene", "Game");
  manager.data().Set("Ratio", 0.5f);
  // Called from outside any hook, so a change works between updates as well.
  manager.GetProcedure<Game>()->BackHome(manager);
  ASSERT_TRUE(manager.IsCurrentProcedure<Menu>());
  EXPECT_EQ(manager.data().Get<int>("LevelId"), 12);
  // The fallback is the opposite of the stored value, so a lost key would show up as true.
  EXPECT_FALSE(manager.data().Get<bool>("EnterNextLevel", true));
  EXPECT_EQ(manager.data().Get<std::string>("NextScene"), "Game") << "a literal is kept as a string";
  EXPECT_EQ(manager.data().Get<float>("Ratio"), 0.5f);
}

TEST_F(ProcedureManagerTest, ShutdownLeavesDestroysAndClearsTheData) {
  manager.StartProcedure<Launch>();
  Take();
  manager.Shutdown();
  // Only the current procedure is left, with the shutdown flag set; then all three are destroyed
  // in the order they were added.
  EXPECT_EQ(Take(), (Journal{"Menu.Leave(shutdown)", "Launch.Destroy", "Menu.Destroy", "Game.Destroy"}));
  EXPECT_FALSE(manager.isRunning());
  EXPECT_EQ(manager.currentProcedure(), nullptr);
  EXPECT_FALSE(manager.data().Has("EnterNextLevel"));
  manager.Update(1, 1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ProcedureManagerTest, RefusesUnknownProceduresAndDoubleStarts) {
  LogCapture log;
  // A type the fixture has not added, used for both the start and the change that must be refused.
  class Elsewhere : public Procedure {};
  EXPECT_FALSE(manager.ChangeState<Menu>()) << "not running yet";
  EXPECT_FALSE(manager.StartProcedure<Elsewhere>());
  ASSERT_TRUE(manager.StartProcedure<Launch>());
  EXPECT_FALSE(manager.StartProcedure<Launch>());
  EXPECT_FALSE(manager.ChangeState<Elsewhere>());
  EXPECT_TRUE(manager.IsCurrentProcedure<Menu>()) << "a refused change keeps the current procedure";
  // One error for each refusal: the change before the start, the unknown entrance, the second
  // start and the unknown target.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Elsewhere", "never added"}));
}

TEST(ProcedureDataTest, TypedValues) {
  LogCapture log;
  ProcedureData data;
  struct LevelInfo {
    int id;
  };
  data.Set("Info", LevelInfo{4});
  data.Set("IsWin", true);
  ASSERT_NE(data.Find<LevelInfo>("Info"), nullptr);
  EXPECT_EQ(data.Find<LevelInfo>("Info")->id, 4);
  // Find gives a null pointer for a value of another type, where Get gives the fallback and a
  // warning.
  EXPECT_EQ(data.Find<int>("Info"), nullptr);
  EXPECT_EQ(data.Get<int>("Missing", 9), 9);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a missing value is not worth a warning";
  EXPECT_EQ(data.Get<int>("IsWin", 3), 3) << "a value of another type gives the fallback";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"IsWin", "int"}));
  data.Set("IsWin", 1);
  EXPECT_EQ(data.Get<int>("IsWin"), 1) << "setting again replaces value and type";
  EXPECT_TRUE(data.Remove("IsWin"));
  EXPECT_FALSE(data.Remove("IsWin"));
}

}  // namespace
