/*
 * Boots the game headless on a fresh save and goes through the first launch's consent screen with
 * pointer taps. Each test builds its own host from Options(), waits for the screen, acts on it and
 * then looks at the dialog, the stored setting and the current procedure. The fixture's save
 * folder is shared by the hosts of one test, which is how a second launch can find the answer
 * given in the first. The last test runs on a copy of the content with the consent scene taken
 * out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/privacy_and_gdpr_dialog.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/boot/procedures/preload_procedure.h"
#include "screen_point.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr std::string_view kAccept = game::PrivacyAndGDPRDialog::SettingTag;

// The first launch's consent screen, met and answered as a player meets it.
class ConsentScenarioTest : public ::testing::Test {
 protected:
  // The log level must let Info lines through, because a test looks for one that the play button
  // writes.
  app::CommandLine Options() const {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Info;
    return options;
  }
  void Frames(app::GameHost& host, int n) {
    for (int i = 0; i < n; ++i) host.Frame(kFrame);
  }
  // Allows one game second, 60 frames, for the screen to come, then two more frames before it is
  // used. Instance is read again at the end, so the result is null when no screen came.
  game::PrivacyAndGDPRDialog* WaitForConsent(app::GameHost& host) {
    for (int i = 0; i < 60 && !game::PrivacyAndGDPRDialog::Instance; ++i) host.Frame(kFrame);
    Frames(host, 2);
    return game::PrivacyAndGDPRDialog::Instance;
  }
  // A press and a release on the element, one frame each.
  void TapOn(app::GameHost& host, const engine::GameObject& element) {
    // The point comes from where the element is drawn, and the press is made whether or not the
    // button would take it. That lets a test tap a button that should ignore the tap, without
    // asking the input driver first.
    engine::Vector2 at = game_test::ScreenPoint(element, host.world().input().screenSize);
    host.world().input().PressPointer(at);
    host.Frame(kFrame);
    host.world().input().ReleasePointer(at);
    host.Frame(kFrame);
  }
  // The procedure manager may not be there yet while the host is booting, hence the null check.
  static bool InMenu() { return game::GF::Fsm && game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>(); }
  bool AtMenu(app::GameHost& host, int frames) {
    for (int i = 0; i < frames && !InMenu(); ++i) host.Frame(kFrame);
    return InMenu();
  }

  // Declared in the fixture, so both outlive the hosts, which are locals of the test bodies.
  LogCapture log;
  TempFolder save;
};

TEST_F(ConsentScenarioTest, AFirstLaunchWaitsForAgreementThenPlayStoresItAndGoesIntoTheGame) {
  app::GameHost host(Options());
  game::PrivacyAndGDPRDialog* consent = WaitForConsent(host);
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->mainPageShown());
  EXPECT_FALSE(consent->agreed());
  EXPECT_FALSE(host.inputDriver().CanClick("PLAY")) << "play does not take a tap before the agreement";

  // Play is tapped before the agreement, and the three game seconds that follow must store nothing
  // and leave the same screen open.
  TapOn(host, consent->_BtnPlay->gameObject());
  Frames(host, 180);
  EXPECT_FALSE(host.framework().settings().HasSetting(kAccept));
  EXPECT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::PreloadProcedure>()) << "the game waits behind the screen";
  EXPECT_EQ(game::PrivacyAndGDPRDialog::Instance, consent);

  TapOn(host, consent->_BtnAgree->gameObject());
  EXPECT_TRUE(consent->agreed());
  EXPECT_TRUE(consent->_CheckBox->isOn);
  EXPECT_TRUE(consent->_playEnableImage->activeSelf());
  TapOn(host, consent->_BtnPlay->gameObject());
  EXPECT_EQ(host.framework().settings().GetInt(kAccept), 1);
  EXPECT_FALSE(host.framework().settings().hasUnsavedChanges()) << "the answer is on disk at once";
  // The dialog is gone after play, so consent must not be used from here on.
  EXPECT_EQ(game::PrivacyAndGDPRDialog::Instance, nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, {"onPlayClicked"}));
  EXPECT_TRUE(AtMenu(host, 300));
  EXPECT_EQ(host.Report().errors, std::vector<std::string>{});
}

TEST_F(ConsentScenarioTest, TheBoxTicksAndUnticksAndTheSecondPageTellsTheDetails) {
  app::GameHost host(Options());
  game::PrivacyAndGDPRDialog* consent = WaitForConsent(host);
  ASSERT_NE(consent, nullptr);
  // Two taps on the same box: the first agrees, the second takes it back and play goes back to its
  // disabled picture.
  TapOn(host, consent->_CheckBox->gameObject());
  EXPECT_TRUE(consent->agreed());
  TapOn(host, consent->_CheckBox->gameObject());
  EXPECT_FALSE(consent->agreed());
  EXPECT_FALSE(consent->_playEnableImage->activeSelf());
  EXPECT_TRUE(consent->_playDisableImage->activeSelf());

  ASSERT_TRUE(host.inputDriver().Click("DETAILS"));
  Frames(host, 3);
  EXPECT_FALSE(consent->mainPageShown());
  EXPECT_TRUE(consent->_page2->activeSelf());
  ASSERT_TRUE(host.inputDriver().Click("BACK"));
  Frames(host, 3);
  EXPECT_TRUE(consent->mainPageShown());
}

TEST_F(ConsentScenarioTest, ASecondLaunchGoesStraightToTheMenu) {
  {
    // The braces end the first host before the second is built, so the second launch starts from
    // what was saved on disk.
    app::GameHost first(Options());
    ASSERT_TRUE(game_test::AnswerConsent(first));
    ASSERT_TRUE(AtMenu(first, 300));
    first.Quit();
  }
  app::GameHost second(Options());
  bool shown = false;
  for (int i = 0; i < 300 && !InMenu(); ++i) {
    second.Frame(kFrame);
    // Remembers a screen seen in any frame; a single look after the loop would miss one that had
    // come and gone.
    shown = shown || game::PrivacyAndGDPRDialog::Instance;
  }
  EXPECT_FALSE(shown);
  EXPECT_TRUE(InMenu());
}

// Content without the consent scene must not leave a new player on the loading screen forever.
TEST_F(ConsentScenarioTest, AMissingConsentSceneDoesNotHoldTheGameUp) {
  // Without the variable, three steps up from tests/app/consent_scenario_test.cpp lead through
  // tests/app and tests to the source root.
  const char* root = std::getenv("ARENA_SOURCE_DIR");
  std::filesystem::path source =
      (root ? std::filesystem::path(root) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path()) /
      "assets/MainGame";
  // The scene is removed from a copy inside the temporary folder, so the real content stays whole
  // for other tests.
  std::filesystem::path content = save.path() / "content";
  std::filesystem::copy(source, content, std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "Scene/Launch.json");
  app::CommandLine options = Options();
  options.assetsDir = content.string();
  app::GameHost host(options);
  EXPECT_TRUE(AtMenu(host, 600));
  EXPECT_FALSE(host.framework().settings().HasSetting(kAccept)) << "nobody agreed";
}

}  // namespace
