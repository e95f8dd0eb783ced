/*
 * Drives the debug dialog through its named buttons in a booted game and checks their effect on
 * the money, the level choice and the stored settings. The dialog opens only while Const::IsDebug
 * is set, so the fixture switches it on before the game boots and off again afterwards.
 */
#include "game/ui/debug_dialog.h"

#include <gtest/gtest.h>

#include "framework/settings_store.h"
#include "game/progress/user_data_component.h"
#include "ui_game.h"

namespace {

class DebugDialogTest : public ui_test::UiGame {
 protected:
  void SetUp() override {
    game::Const::IsDebug = true;
    UiGame::SetUp();
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so leaving it on would carry over into later
    // tests in the same process.
    game::Const::IsDebug = false;
    UiGame::TearDown();
  }
  game::DebugDialog* Open() { return OpenForm<game::DebugDialog>(game::UIViews::DebugDialog); }
};

TEST_F(DebugDialogTest, TheMoneyButtonsAddAndClear) {
  game::DebugDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    const char* button;
    int expected;
  };
  game::GF::UserData->SetMONEY(40);
  // The balance carries over from row to row: 40 + 100 = 140, then 1140, then 11140. The row after
  // the clear shows that adding starts again from 0.
  for (const Case& c : {Case{"MONEY_ADD_100", 140}, Case{"MONEY_ADD_1K", 1140}, Case{"MONEY_ADD_10K", 11140},
                        Case{"MONEY_SET_ZERO", 0}, Case{"MONEY_ADD_100", 100}}) {
    Click(*dialog, c.button);
    EXPECT_EQ(game::GF::UserData->MONEY(), c.expected) << c.button;
  }
}

TEST_F(DebugDialogTest, TheLevelChoiceStaysWithinOneToFive) {
  game::DebugDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->curLevel(), 1);
  EXPECT_EQ(dialog->levelText->text, "Level 1");
  Click(*dialog, "LEVEL_MINUS");
  EXPECT_EQ(dialog->curLevel(), 1);
  // Four clicks go from 1 to 5 and the other two must change nothing. The single step down to 4
  // afterwards shows that they were not counted in secret.
  for (int i = 0; i < 6; ++i) Click(*dialog, "LEVEL_ADD");
  EXPECT_EQ(dialog->curLevel(), 5);
  EXPECT_EQ(dialog->levelText->text, "Level 5");
  Click(*dialog, "LEVEL_MINUS");
  EXPECT_EQ(dialog->levelText->text, "Level 4");
}

TEST_F(DebugDialogTest, TheEffectSwitchIsStored) {
  game::DebugDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The tap flips the switch, so it has to start off for the stored value to come out true.
  ASSERT_FALSE(dialog->homelessFxTg->isOn);
  Tap(dialog->homelessFxTg->gameObject());
  EXPECT_TRUE(framework->settings().GetBool(game::DebugDialog::kHomelessFxKey));
  Click(*dialog, "CLOSE");
  Run(0.5f);
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->homelessFxTg->isOn);
}

TEST_F(DebugDialogTest, ItDoesNotOpenInAReleaseBuild) {
  // The game has already booted with the flag on, so this shows that it is read again when the
  // dialog is asked for.
  game::Const::IsDebug = false;
  int serial = game::UIExtension::ShowDialog(game::UIViews::DebugDialog);
  Run(0.6f);
  EXPECT_EQ(Form(serial), nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"debug dialog"}));
}

}  // namespace
