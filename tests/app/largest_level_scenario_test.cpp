#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/ui/menu_ui_form.h"
#include "level_one_host.h"

namespace {

using game::GF;

// A player whose store holds the largest level number: every way on to the next level keeps it
// there instead of wrapping round to level 1 (and the next-level badge reads the same number).
class LargestLevelScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      framework::SettingsStore store(save.path());
      store.SetInt(game::Const::UserData::GAME_LEVEL, INT_MAX);
      store.Save();
    }
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(LargestLevelScenarioTest, TheMenuArrowKeepsTheLargestLevel) {
  ASSERT_TRUE(game_test::AnswerConsent(*host));
  game_test::Frames(*host, 90);
  auto* menu = dynamic_cast<game::MenuProcedure*>(GF::Fsm->currentProcedure());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->menuUIForm(), nullptr);
  EXPECT_EQ(menu->menuUIForm()->nextLevelText->text, std::to_string(INT_MAX));

  // No level lies beyond: the arrow is not offered, and a step that way keeps the level.
  EXPECT_FALSE(host->inputDriver().CanClick("LEVEL_NEXT"));
  menu->menuUIForm()->SwitchLevel(1);
  game_test::Frames(*host, 40);
  EXPECT_EQ(GF::UserData->GAME_LEVEL(), INT_MAX);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(LargestLevelScenarioTest, EnteringTheNextLevelKeepsTheLargestLevel) {
  ASSERT_TRUE(game_test::StartGame(*host));
  auto* play = dynamic_cast<game::GameProcedure*>(GF::Fsm->currentProcedure());
  ASSERT_NE(play, nullptr);
  play->EnterNextLevel(true);
  game_test::Frames(*host, 40);
  EXPECT_EQ(GF::UserData->GAME_LEVEL(), INT_MAX);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace
