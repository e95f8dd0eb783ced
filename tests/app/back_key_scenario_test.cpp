/*
 * Checks what one press of the back key does in play, on the level-up dialog, on the menu and over
 * an ad. Each test starts with Boot, which stops at the menu, or with Play, which goes on through
 * the guide to the HUD. Back then injects a press and runs frames, and TopForm tells which form
 * stands on top afterwards. The tests also read the requested shutdown, the current procedure and
 * the money, since a closed form alone does not tell which answer the press gave.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "framework/temp_folder.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/ui/common_dialog.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/menu_ui_form.h"
#include "game/ui/setting_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

// The form on top of the Dialog group, or of the UIForm group when no dialog is open.
template <class T>
T* TopForm() {
  framework::UIForm* form = game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId());
  // Null means no form or one of another type, so a null result says only that T is not on top,
  // not that it is closed.
  return form ? dynamic_cast<T*>(form->logic()) : nullptr;
}

class BackKeyScenarioTest : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros return from the function they stand in; Play is void
  // for the same reason.
  void Boot() {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::AnswerConsent(*host));
    // Steps one frame at a time and stops as soon as the menu is on top, giving up after 600
    // frames.
    for (int i = 0; i < 600 && !TopForm<game::MenuUIForm>(); ++i) game_test::Frames(*host, 1);
    ASSERT_NE(TopForm<game::MenuUIForm>(), nullptr) << "the menu is up";
    game_test::Frames(*host, 30);
  }
  void Play() {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    game_test::Frames(*host, 60);
    ASSERT_NE(TopForm<game::GameUIForm>(), nullptr) << "the HUD is on top";
  }
  // One press, then time for the forms' fades.
  void Back() {
    host->inputDriver().PressBack();
    game_test::Frames(*host, 40);
  }
  // Sixty frames count as a second. Adding 0.5 rounds to the nearest frame, so a product just
  // under 36 for 0.6 s still gives 36 and not 35.
  void Seconds(float s) { game_test::Frames(*host, static_cast<int>(s * 60 + 0.5f)); }

  // Declared before the host, so it is destroyed after it and the folder outlasts the game that
  // saves there.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(BackKeyScenarioTest, InPlayItFoldsThePanelThenAsksAndEachPressClosesOnlyTheTopDialog) {
  Play();
  game::GameUIForm* hud = game::GameUIForm::Instance;
  auto* stop = dynamic_cast<game::UpgradableUnlockable*>(game_test::LevelItem("Blocks/Block_1/BusStop_1"));
  ASSERT_NE(stop, nullptr);
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  engine::Vector3 pad = stop->upgradeSelectionTrigger->transform().position();
  // Only x and z come from the pad; the player keeps its own height. The sync hands the moved
  // transform to physics, so the pad's trigger can notice the player during the next second.
  player->transform().SetPosition({pad.x, player->transform().position().y, pad.z});
  host->world().physics().SyncTransforms();
  Seconds(1);
  ASSERT_TRUE(hud->IsUpgradePanelShown());

  Back();
  EXPECT_FALSE(hud->IsUpgradePanelShown()) << "the panel folds away";
  EXPECT_NE(TopForm<game::GameUIForm>(), nullptr) << "and nothing opens in its place";

  Back();
  ASSERT_NE(TopForm<game::CommonDialog>(), nullptr) << "with nothing open the back key asks before leaving";
  Back();
  EXPECT_NE(TopForm<game::GameUIForm>(), nullptr) << "a second press answers the question with no";
  // Both answers would close the question, so the missing shutdown request is what proves the
  // press meant no.
  EXPECT_EQ(game::GF::requestedShutdown(), game::ShutdownType::None);

  // Settings, and the question over them: one press, one dialog.
  ASSERT_TRUE(host->inputDriver().Click("SETTING"));
  Seconds(0.6f);
  ASSERT_NE(TopForm<game::SettingDialog>(), nullptr);
  Back();
  EXPECT_NE(TopForm<game::GameUIForm>(), nullptr) << "the settings close and nothing else happens";
  EXPECT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());

  Back();
  auto* question = TopForm<game::CommonDialog>();
  ASSERT_NE(question, nullptr);
  question->ClickButton(game::CommonDialog::kPositiveButton);
  EXPECT_EQ(game::GF::requestedShutdown(), game::ShutdownType::Quit) << "leaving quits as a player's quit does";
}

TEST_F(BackKeyScenarioTest, OnTheLevelUpDialogItTakesThePlainReward) {
  Play();
  const int money = game::GF::UserData->MONEY();
  game::UIExtension::ShowDialog(
      game::UIViews::LevelUpDialog,
      game::ParamMap{game::LevelUpDialog::Params::AddType("money"), game::LevelUpDialog::Params::AddCount(15)});
  Seconds(1);
  ASSERT_NE(TopForm<game::LevelUpDialog>(), nullptr);
  Back();
  EXPECT_EQ(TopForm<game::LevelUpDialog>(), nullptr) << "the dialog closes";
  // Exactly the 15 passed in, so a multiplied reward would fail here too.
  EXPECT_EQ(game::GF::UserData->MONEY(), money + 15) << "with its reward, not without";
  // Had the HUD heard the same press, its question about leaving would be on top now.
  EXPECT_EQ(TopForm<game::CommonDialog>(), nullptr) << "the press does not go on to the HUD";
}

TEST_F(BackKeyScenarioTest, OnTheMenuItAsksBeforeLeavingAndASecondPressStays) {
  Boot();
  Back();
  ASSERT_NE(TopForm<game::CommonDialog>(), nullptr);
  Back();
  EXPECT_NE(TopForm<game::MenuUIForm>(), nullptr);
  EXPECT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>()) << "the game did not start either";
  EXPECT_EQ(game::GF::requestedShutdown(), game::ShutdownType::None);
}

TEST_F(BackKeyScenarioTest, OverAnAdItIsTheAdsCloseButtonAndReachesNoFormBelow) {
  Boot();
  int paid = 0;
  game::GF::AD->ShowRewardedAd(game::ADTriggerPoint::UseHelper, [&paid] { ++paid; });
  // Only 18 frames in, the ad is up but does not accept a close yet.
  Seconds(0.3f);
  ASSERT_TRUE(game::GF::AD->AdViewShowing());
  Back();
  EXPECT_TRUE(game::GF::AD->AdViewShowing()) << "an ad that may not be closed yet stays";
  EXPECT_NE(TopForm<game::MenuUIForm>(), nullptr) << "and the menu under it did not hear the press";

  // With the 18 and 40 frames already run, these 90 put the second press about 2.5 s into the ad:
  // late enough to close it, too early for the reward, so `paid` stays 0.
  Seconds(1.5f);
  Back();
  EXPECT_FALSE(game::GF::AD->AdViewShowing()) << "once it may be closed, the back key closes it";
  EXPECT_EQ(paid, 0);
  EXPECT_NE(TopForm<game::MenuUIForm>(), nullptr);
}

}  // namespace
