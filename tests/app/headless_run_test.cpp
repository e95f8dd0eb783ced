/*
 * Runs the whole game without a window against a temporary save folder and checks what it reports,
 * stores and shows. Some tests let the host run a set number of frames; others step it frame by
 * frame and feed pointer presses between frames. Hosts created in the same fixture test share its
 * save folder, so a second host sees what the first one left, provided the first has quit or been
 * destroyed. State is read through the host's report, its settings and the game's global access
 * points, which belong to the host that is currently alive.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/game_host.h"
#include "app/input_script.h"
#include "consent_answer.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "framework/file_uri.h"
#include "framework/framework.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/progress/user_data_component.h"
#include "game/ui/menu_ui_form.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"

namespace {

// Frames until the menu takes taps: the boot splash stays until the loading bar is full, and a
// full bar takes one second.
constexpr int kBootFrames = 90;

// Whole-game runs, headless, the way `arena --headless` plays them.
class HeadlessRunTest : public ::testing::Test {
 protected:
  // Each call points at the same save folder, which is how a later host picks up an earlier one's
  // data. Tests that step the host themselves pass 0 frames and do not call Run.
  app::CommandLine Options(int frames) const {
    app::CommandLine options;
    options.headless = true;
    options.frames = frames;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    return options;
  }

  // Gives -1 when the database cannot be opened or the query fails, so a failure differs from a
  // count of 0. The name is placed in the SQL text as it is and must not contain a quote.
  static int CountEvents(const std::filesystem::path& db, const char* name) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    std::string sql = std::string("SELECT COUNT(*) FROM events WHERE name = '") + name + "'";
    int count = -1;
    // COUNT(*) yields a single row, so the callback runs once and stores that row's only column.
    sqlite3_exec(
        handle, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = std::atoi(values[0]);
          // A nonzero result would make sqlite3_exec stop and report an abort.
          return 0;
        },
        &count, nullptr);
    sqlite3_close(handle);
    return count;
  }

  TempFolder save;
};

TEST_F(HeadlessRunTest, AFreshRunReachesTheMenuWithLevelOneShownAndReportsIt) {
  app::CommandLine options = Options(600);
  options.report = (save.path() / "report.json").string();
  app::GameHost host(options);
  // The first launch's consent screen, answered as a player does.
  app::InputScriptParse consent = app::ParseInputScript(
      "{\"at\": 0.4, \"click\": \"AGREE\"}\n"
      "{\"at\": 0.7, \"click\": \"PLAY\"}\n");
  ASSERT_TRUE(consent.steps) << consent.error;
  host.SetScript(*consent.steps);
  ASSERT_EQ(host.Run(), 0);

  std::ifstream in(*options.report);
  // With exceptions turned off, a missing or broken report parses to a discarded value, which the
  // object check below catches.
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["frames"], 600);
  EXPECT_EQ(report["procedure"], "MenuProcedure");
  EXPECT_EQ(report["forms_open"], nlohmann::json::array({"MenuUIForm"}));
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["level_id"], 1);
  EXPECT_EQ(report["money"], 40) << "level 1's starting money";
  EXPECT_EQ(report["gems"], 20) << "the configured starting gems";
  EXPECT_EQ(report["analytics_events"]["LaunchGame"], 1);
  EXPECT_EQ(report["errors"], nlohmann::json::array());
  // A fresh level: its first block and the guard post stand open, every facility waits to be
  // bought.
  EXPECT_EQ(report["unlocked"], nlohmann::json::array({"Block_1", "GuardPost", "GuardKiosk"}));
  const nlohmann::json& locked = report["locked"];
  EXPECT_NE(std::find(locked.begin(), locked.end(), "BusStop_1"), locked.end());
  EXPECT_EQ(report["followers"], nlohmann::json::object());
  EXPECT_EQ(report["ai_workers"], nlohmann::json::object());
  // 600 frames at 60 a second make 10 s, so game time kept running through the consent screen and
  // the menu.
  EXPECT_NEAR(report["game_seconds"].get<double>(), 10.0, 1e-3);
  EXPECT_EQ(CountEvents(save.path() / "analytics.db", "LaunchGame"), 1);
}

TEST_F(HeadlessRunTest, AReportThatCouldNotBeWrittenFailsTheRun) {
  // One frame is enough, since the failure lies in writing the report; Run then returns 1 where a
  // good run returns 0.
  app::CommandLine options = Options(1);
  // The folder was there when the run started and is gone by its end.
  options.report = (save.path() / "gone" / "report.json").string();
  app::GameHost host(options);
  EXPECT_EQ(host.Run(), 1);
}

TEST_F(HeadlessRunTest, ASecondRunSeesTheFirstRunsExitTimeAndSettings) {
  app::CommandLine first = Options(60);
  first.settings.push_back({"Custom.Flag", true});
  first.settings.push_back({"UserData.DIAMOND", 77});
  {
    // The inner block destroys this host before the next one opens the same save folder.
    app::GameHost host(first);
    host.Run();
  }
  // These options carry no settings of their own, so the flag and the 77 gems found below can only
  // come from the first run's save.
  app::GameHost second(Options(60));
  second.Frame(1.0f / 60);
  framework::SettingsStore& settings = second.framework().settings();
  EXPECT_FALSE(settings.GetString("UserData.EXIT_TIME").empty());
  EXPECT_TRUE(settings.GetBool("Custom.Flag"));
  while (second.frames() < 60) second.Frame(1.0f / 60);
  EXPECT_EQ(second.Report().gems, 77);
  // Zero is accepted because the second run may start within the same second as the first one's
  // exit.
  EXPECT_GE(game::GF::UserData->GetOfflineTime().count(), 0);
}

TEST_F(HeadlessRunTest, ATapOnTheReadyLevelStartsTheGameAndADialogPausesIt) {
  app::GameHost host(Options(0));
  ASSERT_TRUE(game_test::AnswerConsent(host));
  // 90 frames are 1.5 s, which covers the one second the loading bar needs to fill.
  for (int i = 0; i < kBootFrames; ++i) host.Frame(1.0f / 60);
  ASSERT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>());
  host.world().input().PressPointer({270, 480});
  // A frame runs between press and release so that the game sees the pointer down.
  host.Frame(1.0f / 60);
  host.world().input().ReleasePointer({270, 480});
  // The menu fades out for 0.2 s before it closes.
  for (int i = 0; i < 20; ++i) host.Frame(1.0f / 60);
  ASSERT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());
  for (int i = 0; i < 15; ++i) host.Frame(1.0f / 60);  // the menu form fades out over 0.2 s
  EXPECT_EQ(host.Report().forms_open, std::vector<std::string>{"GameUIForm"});
  ASSERT_NE(game::LevelEntity::Instance, nullptr);
  EXPECT_TRUE(game::LevelEntity::Instance->IsStart);
  EXPECT_FALSE(host.framework().base().IsGamePaused());

  // A dialog over the HUD stops game time; closing it lets time run again.
  int dialog = host.framework().ui().OpenUIForm("Assets/MainGame/UI/UIForms/MenuUIForm.json", "Dialog", 0, false, {});
  // Opening and closing a form are given a few frames to take effect before the pause state is
  // read.
  for (int i = 0; i < 3; ++i) host.Frame(1.0f / 60);
  EXPECT_TRUE(host.framework().base().IsGamePaused());
  float frozen = host.world().time().time;
  host.Frame(1.0f / 60);
  // Exact equality is meant here: a paused clock adds nothing, not even a rounding error.
  EXPECT_EQ(host.world().time().time, frozen);
  host.framework().ui().CloseUIForm(dialog);
  for (int i = 0; i < 3; ++i) host.Frame(1.0f / 60);
  EXPECT_FALSE(host.framework().base().IsGamePaused());
  EXPECT_GT(host.world().time().time, frozen);
}

TEST_F(HeadlessRunTest, ATapOnAnInterfaceElementDoesNotStartTheGame) {
  app::GameHost host(Options(0));
  ASSERT_TRUE(game_test::AnswerConsent(host));
  for (int i = 0; i < kBootFrames; ++i) host.Frame(1.0f / 60);
  ASSERT_NE(game::GF::Fsm->GetCurrentProcedure<game::MenuProcedure>(), nullptr);
  game::MenuUIForm* menu = game::GF::Fsm->GetCurrentProcedure<game::MenuProcedure>()->menuUIForm();
  ASSERT_NE(menu, nullptr);
  engine::GameObject* banner = menu->gameObject().CreateChild("Banner", true);
  // Stretched over the whole menu, the banner lies under the tap point wherever that falls.
  banner->rectTransform()->StretchToParent();
  banner->AddComponent<engine::ui::Image>();
  // Lets the new banner take its place in the interface before the press arrives.
  host.Frame(1.0f / 60);

  host.world().input().PressPointer({270, 480});
  host.Frame(1.0f / 60);
  host.world().input().ReleasePointer({270, 480});
  host.Frame(1.0f / 60);
  EXPECT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>()) << "the press belonged to the banner";

  // The counterpart to the check above: the same press with the banner hidden starts the game, so
  // it was the banner that held the first one back. One frame after the press is enough, with no
  // release.
  banner->SetActive(false);
  host.world().input().PressPointer({270, 480});
  host.Frame(1.0f / 60);
  EXPECT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());
}

TEST_F(HeadlessRunTest, TheCanvasMatchesHeightOnAWideScreen) {
  app::CommandLine options = Options(0);
  // 1536 by 2048 has a width to height ratio of 0.75, wider than the 0.5625 of a 9:16 phone
  // screen.
  options.windowWidth = 1536;
  options.windowHeight = 2048;
  app::GameHost host(options);
  host.Frame(1.0f / 60);
  EXPECT_NEAR(game::GF::Instance->uiOrthographicSize(), 6.67f, 1e-3f);
}

// The level is saved from a new player's first session on, guide step included: quitting in
// the middle of the first guide keeps the level's money and where the guide stands.
TEST_F(HeadlessRunTest, QuittingDuringTheFirstTutorialKeepsTheLevelAndItsGuideStep) {
  {
    app::GameHost host(Options(0));
    ASSERT_TRUE(game_test::AnswerConsent(host));
    for (int i = 0; i < kBootFrames; ++i) host.Frame(1.0f / 60);
    host.world().input().PressPointer({270, 480});
    // Ten frames, a sixth of a second, start the game but leave the guide at its first step, the 0
    // expected in the record.
    for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60);
    host.Quit();
  }
  app::GameHost host(Options(0));
  host.Frame(1.0f / 60);
  const std::string record = host.framework().settings().GetString("LV_1");
  // The record is searched as text, so these checks also depend on it being written without spaces
  // after the colons.
  EXPECT_NE(record.find("\"Money\":40"), std::string::npos) << record;
  EXPECT_NE(record.find("\"CurStepIdx\":0"), std::string::npos) << record;
  // The default of false means that a key which was never written also counts as a guide not done.
  EXPECT_FALSE(host.framework().settings().GetBool(engine::Format(game::GuideManager::kGuideDoneKey, 1), false));
}

}  // namespace

namespace {

// Three requests go out and one answer is expected: the missing file must not call back, and
// neither may the answer to a request that WebRequestLoad did not make.
TEST(GFTest, WebRequestLoadReadsAFileAndIgnoresOtherAnswers) {
  TempFolder save;
  save.Write("package.bin", "PACKAGE");
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::None;
  app::GameHost host(options);
  host.Frame(1.0f / 60);
  std::vector<std::string> answers;
  game::GF::Instance->WebRequestLoad(save.path() / "package.bin",
                                     [&](const std::string& bytes) { answers.push_back(bytes); });
  game::GF::Instance->WebRequestLoad(save.path() / "missing.bin",
                                     [&](const std::string& bytes) { answers.push_back(bytes); });
  // Reads the same existing file but goes straight to the component with 7 as its user data. If
  // its answer were taken for one of the two above, "PACKAGE" would arrive more than once.
  game::GF::WebRequest->AddWebRequest(framework::FileUri(save.path() / "package.bin"), 7);
  // Answers come while frames run, not inside the calls, so the list is checked only after a few
  // frames.
  for (int i = 0; i < 3; ++i) host.Frame(1.0f / 60);
  EXPECT_EQ(answers, std::vector<std::string>{"PACKAGE"});
}

}  // namespace
