#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_host.h"
#include "app/input_driver.h"
#include "app/input_script.h"
#include "engine/format.h"
#include "engine/world.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

// A scripted player does what a person would: agrees to the first launch's privacy terms and
// presses play, taps the level to start, walks into the first price zone, the one the guide
// points at, and stands there until the facility is bought with the starting money.
TEST(ScriptScenarioTest, AScriptedWalkBuysTheFirstFacility) {
  TempFolder save;
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Warning;
  app::InputScriptParse script = app::ParseInputScript(
      "{\"at\": 0.4, \"click\": \"AGREE\"}\n"
      "{\"at\": 0.7, \"click\": \"PLAY\"}\n"
      "{\"at\": 1.8, \"tap\": [0.5, 0.6]}\n"
      "{\"at\": 2.5, \"walk_to\": \"BusStop_1\"}\n");
  ASSERT_TRUE(script.steps) << script.error;
  app::GameHost host(options);
  host.SetScript(*script.steps);
  while (host.world().time().unscaledTime < 12) host.Frame(1.0f / 30);
  app::RunReport report = host.Report();
  EXPECT_EQ(report.procedure, "GameProcedure");
  EXPECT_NE(std::find(report.unlocked.begin(), report.unlocked.end(), "BusStop_1"), report.unlocked.end());
  EXPECT_EQ(report.money, 0) << "the stop cost the whole starting money";
  EXPECT_EQ(report.errors, std::vector<std::string>{});
}

// An upgrade row that shows a money price takes the tap on its price button itself; a script
// clicks the price button by its id, and the upgrade is bought as a tap there buys it.
TEST(ScriptScenarioTest, AClickOnAnUpgradeRowsPriceButtonBuysTheUpgrade) {
  TempFolder save;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  ASSERT_TRUE(game_test::PlayThroughGuide(host));
  auto* stop = dynamic_cast<game::UpgradableUnlockable*>(game_test::LevelItem("Blocks/Block_1/BusStop_1"));
  ASSERT_NE(stop, nullptr);
  ASSERT_FALSE(stop->UpgradeShopRows.empty());
  const int id = stop->UpgradeShopRows[0]->Id;
  const int level = stop->GetLevel(id);
  ASSERT_NE(stop->GetNextLevelRow(id), nullptr) << "the row has a level left to buy";
  const int price = stop->GetUpgradePrice(stop->GetNextLevelRow(id)->Price);
  game::GF::UserData->SetMONEY(price + 7);

  const double now = host.world().time().unscaledTime;
  app::InputScriptParse script =
      app::ParseInputScript(engine::Format("{\"at\": {0}, \"walk_to\": \"BusStop_1/UpgradePad\"}\n"
                                           "{\"at\": {1}, \"click\": \"UpgradeBuy_1\"}\n",
                                           now + 0.1, now + 4));
  ASSERT_TRUE(script.steps) << script.error;
  host.SetScript(*script.steps);
  while (host.world().time().unscaledTime < now + 3.9) host.Frame(1.0f / 60);
  ASSERT_TRUE(host.inputDriver().CanClick("UpgradeBuy_1")) << "the panel shows the row's money price";
  while (host.world().time().unscaledTime < now + 4.5) host.Frame(1.0f / 60);
  EXPECT_EQ(stop->GetLevel(id), level + 1);
  EXPECT_EQ(game::GF::UserData->MONEY(), 7);
  EXPECT_EQ(host.Report().errors, std::vector<std::string>{});
}

}  // namespace
