/*
 * Boots a headless game into its menu and checks what the menu form shows against the stored user
 * data. SetUp answers the consent question, waits out the splash and fetches the form from the
 * current MenuProcedure. The tests then change user data or click the arrows, run some frames and
 * read the labels and buttons. Frames must pass in between, because the labels are expected to
 * follow only after the game has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "framework/framework.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/progress/user_data_component.h"
#include "game/ui/menu_ui_form.h"
#include "game/util/valuer.h"
#include "game/world/level_entity.h"

namespace {

constexpr float kMenuFrame = 1.0f / 60;
// Until the boot splash has gone it takes every tap.
constexpr int kBootFrames = 90;

// The menu of a freshly booted game, driven the way a player drives it.
class MenuFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    host = std::make_unique<app::GameHost>(options);
    // Consent has to be answered before the splash wait; only then is the current procedure
    // expected to be the menu.
    ASSERT_TRUE(game_test::AnswerConsent(*host));
    Frames(kBootFrames);
    auto* procedure = dynamic_cast<game::MenuProcedure*>(game::GF::Fsm->currentProcedure());
    ASSERT_NE(procedure, nullptr);
    menu = procedure->menuUIForm();
    ASSERT_NE(menu, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame(kMenuFrame);
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& label) { return label ? label->text : "<none>"; }
  // Asks the procedure anew instead of using the `menu` stored by SetUp, and gives null once the
  // game has left the menu.
  game::MenuUIForm* CurrentMenu() const {
    auto* procedure = dynamic_cast<game::MenuProcedure*>(game::GF::Fsm->currentProcedure());
    return procedure ? procedure->menuUIForm() : nullptr;
  }

  // Outlives the host, since members are destroyed in reverse order of declaration.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::MenuUIForm* menu = nullptr;
};

TEST_F(MenuFormTest, ShowsTheLevelMoneyAndGemsOfTheStore) {
  EXPECT_EQ(TextOf(menu->levelText), "Level 1");
  EXPECT_EQ(TextOf(menu->nextLevelText), "2");
  EXPECT_EQ(TextOf(menu->moneyText), game::Valuer::ToCoins(game::GF::UserData->MONEY()));
  EXPECT_EQ(TextOf(menu->diamondText), game::Valuer::ToCoins(game::GF::UserData->DIAMOND()));
  // The current-level badge's holder is hidden when the form is made.
  EXPECT_FALSE(menu->curLvNumText->gameObject().parent()->activeSelf());

  // Sums set directly must show in full within two frames, unlike a claimed bonus, which counts
  // up.
  game::GF::UserData->SetMONEY(12345);
  game::GF::UserData->SetDIAMOND(49);
  Frames(2);
  EXPECT_EQ(TextOf(menu->moneyText), game::Valuer::ToCoins(12345));
  EXPECT_EQ(TextOf(menu->diamondText), "49");
}

TEST_F(MenuFormTest, AFreshPlayerHasOnlyTheFirstMapAndNoArrows) {
  EXPECT_EQ(TextOf(menu->mapNameText), "Downtown");
  EXPECT_FALSE(menu->levelPrevButton->activeSelf());
  EXPECT_FALSE(menu->levelNextButton->activeSelf());
  EXPECT_FALSE(host->inputDriver().CanClick("LEVEL_NEXT")) << "no map reached beyond the first";
  // Called directly because the hidden arrow cannot be clicked; the level must stay 1 even so.
  menu->SwitchLevel(1);
  Frames(40);
  EXPECT_EQ(game::GF::UserData->GAME_LEVEL(), 1);
}

// A player who has walked on to the third map switches among the three; each arrow shows only
// towards a map reached, and the map's name goes with the level.
TEST_F(MenuFormTest, TheArrowsSwitchBetweenTheMapsReachedAndShowEachBehindTheMenu) {
  // Going to 3 and back to 1 leaves the player on the first map with the third already reached,
  // which is what lets the next arrow show.
  game::GF::UserData->SetGAME_LEVEL(3);
  game::GF::UserData->SetGAME_LEVEL(1);
  Frames(2);
  EXPECT_TRUE(menu->levelNextButton->activeSelf());
  EXPECT_FALSE(menu->levelPrevButton->activeSelf());

  // prevShown and nextShown are the arrows expected after the click, on the map just arrived at.
  struct Step {
    const char* button;
    int level;
    const char* map;
    bool prevShown, nextShown;
  };
  // Walks 1 to 2 to 3 and back to 1. Only map 2, with a reached map on either side, shows both
  // arrows.
  for (const Step& step :
       {Step{"LEVEL_NEXT", 2, "Harbour", true, true}, Step{"LEVEL_NEXT", 3, "Old town", true, false},
        Step{"LEVEL_PREV", 2, "Harbour", true, true}, Step{"LEVEL_PREV", 1, "Downtown", false, true}}) {
    ASSERT_TRUE(host->inputDriver().Click(step.button)) << step.button << " to " << step.level;
    Frames(40);
    EXPECT_EQ(game::GF::UserData->GAME_LEVEL(), step.level);
    EXPECT_EQ(host->Report().level_id, step.level);
    // The form is fetched again for each step, so the checks do not depend on the earlier form
    // surviving the switch.
    game::MenuUIForm* shown = CurrentMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextOf(shown->levelText), "Level " + std::to_string(step.level));
    EXPECT_EQ(TextOf(shown->mapNameText), step.map);
    EXPECT_EQ(shown->levelPrevButton->activeSelf(), step.prevShown) << step.level;
    EXPECT_EQ(shown->levelNextButton->activeSelf(), step.nextShown) << step.level;
  }
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
  // Tapping the arrows never started the game.
  EXPECT_NE(dynamic_cast<game::MenuProcedure*>(game::GF::Fsm->currentProcedure()), nullptr);
}

TEST_F(MenuFormTest, LevelsPastTheMapsPlayTheMapsAgainUnderTheirNames) {
  struct Case {
    int level;
    const char* map;
  };
  // The names repeat every three levels: 4 is one past the last map and gives the first again, and
  // 8 is two full rounds plus two, which gives the second.
  for (const Case& c : {Case{1, "Downtown"}, Case{3, "Old town"}, Case{4, "Downtown"}, Case{8, "Harbour"}}) {
    EXPECT_EQ(game::MenuUIForm::MapName(c.level), c.map) << c.level;
  }
}

TEST_F(MenuFormTest, AClaimedBonusCountsTheMoneyUpFromWhatThePlayerHad) {
  int before = game::GF::UserData->MONEY();
  game::GF::UserData->ClaimMoney(600, false, engine::Vector3(0));
  Frames(2);
  EXPECT_EQ(TextOf(menu->moneyText), game::Valuer::ToCoins(before));  // the count waits 0.25 s
  // With the two frames above this makes 47, about 0.78 s. Less the 0.25 s wait, the one-second
  // count is some 0.53 s in, so the sum must lie strictly between start and end.
  Frames(45);                                                         // half-way through the second
  // std::stoi reads only the leading digits, so the sum must be small enough to be shown as a
  // plain number.
  int shown = std::stoi(TextOf(menu->moneyText));
  EXPECT_GT(shown, before);
  EXPECT_LT(shown, before + 600);
  // Brings the total to 87 frames, 1.45 s, past the 1.25 s that the wait and the count take
  // together.
  Frames(40);
  EXPECT_EQ(TextOf(menu->moneyText), game::Valuer::ToCoins(before + 600));
}

}  // namespace
