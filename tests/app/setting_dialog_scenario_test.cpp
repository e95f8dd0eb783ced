/*
 * Drives a headless game host through the settings dialog, with clicks and taps going in and sound
 * groups, toggles and the joystick ring read back. Nothing advances unless a test pumps frames, so
 * each input is followed by a short run of simulated time before its result is checked. Every
 * scenario starts from a launch that has answered consent and been given time to reach the menu.
 * One scenario launches twice on the same save folder, so what the second launch shows can only
 * come from what was stored there.
 */
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/ui/toggle.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/sound_manager.h"
#include "framework/temp_folder.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/ui/setting_dialog.h"
#include "game/ui/ui_extension.h"
#include "screen_point.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The settings switches over a quit and a new launch, on one save folder.
class SettingDialogScenarioTest : public ::testing::Test {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A launch that misses
  // the menu is still returned, so the caller's own checks have to catch it.
  std::unique_ptr<app::GameHost> Launch() {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    auto host = std::make_unique<app::GameHost>(options);
    EXPECT_TRUE(game_test::AnswerConsent(*host));
    // Stops as soon as the menu is current and gives up after 300 frames, which is 5 simulated
    // seconds at 1/60. Fsm is tested first because it may still be null early in the launch.
    for (int i = 0; i < 300 && !(game::GF::Fsm && game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>()); ++i) {
      host->Frame(kFrame);
    }
    Seconds(*host, 2.5f);  // the splash has gone and the joystick toggle has looked at the setting
    return host;
  }
  static void Seconds(app::GameHost& host, float s) {
    for (float t = 0; t < s; t += kFrame) host.Frame(kFrame);
  }
  // Returns null when the click fails or when the top form is not the settings dialog, so callers
  // must assert on the result before using it.
  static game::SettingDialog* OpenSettings(app::GameHost& host) {
    if (!host.inputDriver().Click("SETTING")) return nullptr;
    Seconds(host, 0.6f);
    framework::UIForm* top = game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId());
    return top ? dynamic_cast<game::SettingDialog*>(top->logic()) : nullptr;
  }
  // The index must be a valid position in settingTgs, since nothing here checks it.
  static void TapSwitch(app::GameHost& host, game::SettingDialog& dialog, int index) {
    engine::Vector2 at = game_test::ScreenPoint(dialog.settingTgs[static_cast<std::size_t>(index)]->gameObject(),
                                                host.world().input().screenSize);
    host.inputDriver().Tap(at);
    Seconds(host, 0.1f);
  }
  static bool Muted(app::GameHost& host, std::string_view group) {
    return host.framework().sound().GetSoundGroup(group)->mute();
  }
  static bool RingShown() { return game::GF::BuiltinView->Joystick().ring->gameObject().activeSelf(); }

  // Belongs to the fixture, so it outlives the hosts local to a test body; gtest builds a new
  // fixture per test, so no settings leak between tests.
  TempFolder save;
};

TEST_F(SettingDialogScenarioTest, SwitchesTakeEffectAtOnceAndHoldOnTheNextLaunch) {
  {
    std::unique_ptr<app::GameHost> host = Launch();
    ASSERT_TRUE(RingShown());
    game::SettingDialog* dialog = OpenSettings(*host);
    ASSERT_NE(dialog, nullptr);
    TapSwitch(*host, *dialog, game::SettingDialog::kSoundToggle);
    TapSwitch(*host, *dialog, game::SettingDialog::kJoystickToggle);
    EXPECT_TRUE(Muted(*host, "Sound"));
    EXPECT_TRUE(Muted(*host, "Music"));
    EXPECT_FALSE(RingShown()) << "the stick's ring goes at once";
    ASSERT_TRUE(host->inputDriver().Click("CLOSE"));
    Seconds(*host, 0.5f);
    // The host is destroyed at the end of this block, before the second launch, and the dialog
    // pointer goes out of scope with it.
    host->Quit();
  }
  std::unique_ptr<app::GameHost> host = Launch();
  EXPECT_TRUE(Muted(*host, "Sound"));
  EXPECT_TRUE(Muted(*host, "Music"));
  // This switch was never tapped, so it shows that only the changed settings carry over.
  EXPECT_FALSE(Muted(*host, "Vibrate"));
  EXPECT_FALSE(RingShown()) << "the next launch hides it again";
  game::SettingDialog* dialog = OpenSettings(*host);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->settingTgs[game::SettingDialog::kSoundToggle]->isOn);
  EXPECT_TRUE(dialog->settingTgs[game::SettingDialog::kVibrateToggle]->isOn);
  EXPECT_FALSE(dialog->settingTgs[game::SettingDialog::kJoystickToggle]->isOn);
}

// Home from a running level goes back to the menu.
TEST_F(SettingDialogScenarioTest, HomeLeavesTheRunningLevelForTheMenu) {
  std::unique_ptr<app::GameHost> host = Launch();
  host->world().input().PressPointer({270, 480});
  // A frame runs between press and release so that the game sees the pointer held down before it
  // goes up.
  host->Frame(kFrame);
  host->world().input().ReleasePointer({270, 480});
  Seconds(*host, 0.5f);
  ASSERT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());
  game::SettingDialog* dialog = OpenSettings(*host);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(host->framework().base().IsGamePaused()) << "the dialog over the HUD stops the level";
  ASSERT_TRUE(host->inputDriver().Click("HOME"));
  Seconds(*host, 0.5f);
  EXPECT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>());
  EXPECT_FALSE(game::UIExtension::HasUIForm(game::UIViews::SettingDialog));
}

}  // namespace
