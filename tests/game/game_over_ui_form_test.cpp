#include "game/ui/game_over_ui_form.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "framework/procedure_manager.h"
#include "game/boot/procedures/game_over_procedure.h"
#include "game/progress/user_data_component.h"
#include "game/util/valuer.h"
#include "ui_game.h"

namespace {

// The end of a level as the game procedure leaves it: the game-over procedure, which opens the
// form after its pause.
class GameOverUIFormTest : public ui_test::UiGame {
 protected:
  game::GameOverUIForm* EndLevel(bool isWin) {
    game::GF::Fsm->data().Set("IsWin", isWin);
    game::GF::Fsm->ChangeState<game::GameOverProcedure>();
    Run(2.6f);
    int top = game::UIExtension::GetTopUIFormId();
    return Logic<game::GameOverUIForm>(top);
  }
  static bool InGameOver() { return game::GF::Fsm->IsCurrentProcedure<game::GameOverProcedure>(); }
  static bool InMenu() { return game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>(); }
};

TEST_F(GameOverUIFormTest, AWonLevelShowsTheWonPanelTheMoneyAndTheReward) {
  game::GameOverUIForm* form = EndLevel(true);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isWin());
  EXPECT_FALSE(form->panels[game::GameOverUIForm::kLostPanel]->activeSelf());
  EXPECT_TRUE(form->panels[game::GameOverUIForm::kWonPanel]->activeSelf());
  EXPECT_TRUE(form->topBar->gameObject().activeSelf());
  EXPECT_EQ(form->moneyText->text, game::Valuer::ToCoins(game::GF::UserData->MONEY()));
  EXPECT_EQ(form->rewardNumText->text, "+10");
}

TEST_F(GameOverUIFormTest, ALostLevelShowsTheLostPanelWithoutTheBarAndRetryGoesBackAtOnce) {
  game::GameOverUIForm* form = EndLevel(false);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->panels[game::GameOverUIForm::kLostPanel]->activeSelf());
  EXPECT_FALSE(form->panels[game::GameOverUIForm::kWonPanel]->activeSelf());
  EXPECT_FALSE(form->topBar->gameObject().activeSelf());
  Click(*form, "RETRY");
  EXPECT_TRUE(InMenu());
}

// The reward is claimed once, and while its coins fly nothing else is taken, not even retry;
// the last coin's arrival moves on to the menu.
TEST_F(GameOverUIFormTest, ClaimingTwicePaysOnceAndRetryWaitsForTheCoins) {
  game::GameOverUIForm* form = EndLevel(true);
  ASSERT_NE(form, nullptr);
  int before = game::GF::UserData->MONEY();
  Click(*form, "CLAIM");
  Click(*form, "CLAIM");
  EXPECT_EQ(game::GF::UserData->MONEY(), before + game::GameOverUIForm::kRewardNum);
  EXPECT_TRUE(form->isClaimed());
  ASSERT_TRUE(form->animDoing());
  Click(*form, "RETRY");
  EXPECT_TRUE(InGameOver()) << "retry during the coin flight is ignored";
  // The coins fly the distance between the two labels at their own speed.
  for (int i = 0; i < 2000 && InGameOver(); ++i) Frame();
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(game::GF::UserData->MONEY(), before + game::GameOverUIForm::kRewardNum);
}

}  // namespace
