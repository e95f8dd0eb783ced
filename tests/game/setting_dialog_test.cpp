/*
 * Taps the switches and buttons of the settings dialog and checks that each takes effect at once
 * and is stored. A switch changes a sound group's mute state and writes it to the settings, and
 * the tests read both sides as well as the visible result, such as the joystick ring or a recorded
 * vibration. The version label is covered in two modes: counting quick taps towards the debugger,
 * and giving money in a debug build. Closing takes time, so the tests run the game for half a
 * second before they look for the closed form.
 */
#include "game/ui/setting_dialog.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "framework/settings_store.h"
#include "framework/sound_manager.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/debugger_settings.h"
#include "game/progress/user_data_component.h"
#include "game/world/sound_extension.h"
#include "ui_game.h"

namespace {

class SettingDialogTest : public ui_test::UiGame {
 protected:
  game::SettingDialog* Open() { return OpenForm<game::SettingDialog>(game::UIViews::SettingDialog); }
  void TapToggle(game::SettingDialog& dialog, int index) {
    Tap(dialog.settingTgs[static_cast<std::size_t>(index)]->gameObject());
  }
  // Asks the live sound group and not the settings, so a switch that stored its value without
  // applying it would be caught.
  bool Muted(std::string_view group) { return framework->sound().GetSoundGroup(group)->mute(); }
  bool ToggleOn(game::SettingDialog& dialog, int index) {
    return dialog.settingTgs[static_cast<std::size_t>(index)]->isOn;
  }
};

TEST_F(SettingDialogTest, TheSoundSwitchMutesSoundAndMusicAtOnceStoresBothAndReopensOff) {
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The switch and the stored value are opposites: the switch is on while sound plays, and the
  // settings hold true when the group is muted.
  ASSERT_TRUE(ToggleOn(*dialog, game::SettingDialog::kSoundToggle));
  TapToggle(*dialog, game::SettingDialog::kSoundToggle);
  EXPECT_TRUE(Muted("Sound"));
  EXPECT_TRUE(Muted("Music"));
  EXPECT_TRUE(framework->settings().GetBool("Sound"));
  EXPECT_TRUE(framework->settings().GetBool("Music"));
  EXPECT_TRUE(dialog->settingTgs[0]->targetGraphic->enabled()) << "the off look shows while muted";

  Click(*dialog, "CLOSE");
  // Lets the first dialog finish closing, so that Open below builds its switches from the stored
  // state.
  Run(0.5f);
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(ToggleOn(*dialog, game::SettingDialog::kSoundToggle));
  EXPECT_TRUE(Muted("Music")) << "reopening changes nothing";
  TapToggle(*dialog, game::SettingDialog::kSoundToggle);
  EXPECT_FALSE(Muted("Sound"));
  // One switch governs both groups, so turning sound back on has to clear the stored mute of Music
  // too.
  EXPECT_FALSE(framework->settings().GetBool("Music"));
}

TEST_F(SettingDialogTest, TheVibrationSwitchStopsHapticsAtOnce) {
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TapToggle(*dialog, game::SettingDialog::kVibrateToggle);
  EXPECT_TRUE(framework->settings().GetBool("Vibrate"));
  game::SoundExtension::PlayVibrate(50);
  EXPECT_TRUE(vibrations.empty());
  TapToggle(*dialog, game::SettingDialog::kVibrateToggle);
  game::SoundExtension::PlayVibrate(50);
  // A single entry shows that the call made while muted was dropped and not held back until
  // vibration returned.
  EXPECT_EQ(vibrations, std::vector<int>{50});
}

TEST_F(SettingDialogTest, TheJoystickSwitchHidesTheOnScreenStickAtOnce) {
  // The ring belongs to the built-in view and not to the dialog, so the switch has to reach
  // outside its own form.
  engine::GameObject& ring = game::GF::BuiltinView->Joystick().ring->gameObject();
  ASSERT_TRUE(ring.activeSelf());
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TapToggle(*dialog, game::SettingDialog::kJoystickToggle);
  EXPECT_FALSE(ring.activeSelf());
  EXPECT_TRUE(Muted("Joystick"));
  EXPECT_TRUE(framework->settings().GetBool("Joystick"));
  TapToggle(*dialog, game::SettingDialog::kJoystickToggle);
  EXPECT_TRUE(ring.activeSelf());
}

// The version label switches the debugger only after six quick taps that follow a slow one;
// the count then starts again.
TEST_F(SettingDialogTest, SixQuickTapsOnTheVersionSwitchTheDebugger) {
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(game::GF::Debugger->active());
  // Half a second is longer than the 0.4 second gap, so the next tap counts as slow and sets the
  // counter to 0. The five quick taps then count 1 to 5, and the sixth flips the debugger and
  // resets the counter.
  Run(0.5f);
  Click(*dialog, "VERSION");  // slower than 0.4 s after the open
  EXPECT_EQ(dialog->clickCount(), 0);
  for (int tap = 1; tap <= 5; ++tap) Click(*dialog, "VERSION");
  EXPECT_EQ(dialog->clickCount(), 5);
  EXPECT_FALSE(game::GF::Debugger->active()) << "five are not enough";
  Click(*dialog, "VERSION");
  EXPECT_TRUE(game::GF::Debugger->active());
  EXPECT_EQ(dialog->clickCount(), 0);

  Run(0.5f);
  Click(*dialog, "VERSION");
  EXPECT_EQ(dialog->clickCount(), 0) << "a slow tap starts again";
  EXPECT_TRUE(game::GF::Debugger->active());
}

TEST_F(SettingDialogTest, InADebugBuildTheVersionLabelGivesMoneyInstead) {
  game::Const::IsDebug = true;
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  int before = game::GF::UserData->MONEY();
  // Seven taps would cover one slow tap and the six quick ones that switch the debugger, so its
  // staying off shows that the gift replaces the count.
  for (int tap = 0; tap < 7; ++tap) Click(*dialog, "VERSION");
  // The flag is global and outlives the fixture, so it is put back for the tests that follow.
  game::Const::IsDebug = false;
  EXPECT_EQ(game::GF::UserData->MONEY(), before + 7 * game::SettingDialog::kDebugMoneyGift);
  EXPECT_FALSE(game::GF::Debugger->active());
}

TEST_F(SettingDialogTest, RateUsOpensTheStorePageAndHomeOnTheMenuOnlyCloses) {
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The id is taken while the dialog is open, because the lookup after closing goes by id and does
  // not touch the old pointer.
  int serial = dialog->serialId();
  Click(*dialog, "RATE_US");
  EXPECT_EQ(urls, std::vector<std::string>{"market://details?id=com.arenaidle.game"});
  // The game is already at the menu, so HOME has nowhere to go and just closes the form.
  Click(*dialog, "HOME");
  Run(0.5f);
  EXPECT_EQ(Form(serial), nullptr);
  EXPECT_TRUE(AtMenu());
}

TEST_F(SettingDialogTest, TheBackKeyClosesIt) {
  game::SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  int serial = dialog->serialId();
  PressBack();
  Run(0.5f);
  EXPECT_EQ(Form(serial), nullptr);
}

}  // namespace
