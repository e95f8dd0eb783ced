/*
 * Runs a whole game to check that standing on a bus stop's upgrade pad opens the HUD's upgrade
 * panel and that a click on its first row buys one level at the listed price. The fixture edits a
 * copy of the content before the host is created from it, then starts the game and plays the guide
 * through. The test places the player and sets the money directly but buys through the host's
 * input driver, so it runs some frames after each change before looking at the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/player_entity.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// Level 1 played the way a player plays it, on a copy of the content whose bus stops carry an
// upgrade pad beside their unlock zone; the guide, which opens the upgrade panel from its last
// step on, played through.
class HudUpgradeScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    // Without the variable, the root is three steps up from this source file: tests/app, then
    // tests, then the root.
    std::filesystem::path root = source ? std::filesystem::path(source)
                                        : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::filesystem::path content = folder.path() / "content";
    std::filesystem::copy(root / "assets/MainGame", content, std::filesystem::copy_options::recursive);
    std::filesystem::path busStop = content / "Entity/Facilities/BusStop.json";
    nlohmann::json prefab = nlohmann::json::parse(std::ifstream(busStop));
    // The value names the child added below, so the two names must change together. The component
    // is picked by index and has to stay first in the prefab.
    prefab["components"][0]["upgradeSelectionTrigger"] = "@UpgradePad";
    prefab["children"].push_back(
        {{"name", "UpgradePad"}, {"prefab", "Props/UnlockZone"}, {"position", {9.5, 0.03, 2.6}}});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // host reads it.
    std::ofstream(busStop) << prefab.dump(1);

    app::CommandLine options = game_test::LevelOneOptions(folder);
    options.saveDir = (folder.path() / "save").string();
    options.assetsDir = content.string();
    host = std::make_unique<app::GameHost>(options);
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }

  // Members are destroyed in reverse order, so the host goes before the folder it plays from.
  TempFolder folder;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(HudUpgradeScenarioTest, StandingOnThePadOpensThePanelAndItsRowBuysTheLevel) {
  ASSERT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());
  game::GameUIForm* hud = game::GameUIForm::Instance;
  ASSERT_NE(hud, nullptr);
  engine::GameObject* stopObject = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1/BusStop_1");
  ASSERT_NE(stopObject, nullptr);
  auto* stop = stopObject->GetComponent<game::UpgradableUnlockable>();
  ASSERT_NE(stop, nullptr);
  ASSERT_TRUE(stop->upgradeSelectionTrigger);
  ASSERT_TRUE(stop->IsUnlocked()) << "the guide has the player buy it";
  ASSERT_TRUE(stop->upgradeSelectionTrigger->gameObject().activeInHierarchy()) << "a bought stop shows its pad";
  EXPECT_FALSE(hud->upgradePanel->gameObject().activeSelf());

  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  engine::Vector3 pad = stop->upgradeSelectionTrigger->transform().position();
  // Only x and z change; the player keeps its own height.
  player->transform().SetPosition({pad.x, player->transform().position().y, pad.z});
  Run(1);
  ASSERT_TRUE(hud->upgradePanel->gameObject().activeSelf());
  EXPECT_EQ(hud->curUpgradableItem.get(), stop);
  EXPECT_NEAR(hud->upgradePanel->anchoredPosition().y, 0, 0.01f);

  const int id = stop->UpgradeShopRows[0]->Id;
  const int level = stop->GetLevel(id);
  ASSERT_NE(stop->GetNextLevelRow(id), nullptr) << "the row has a level left to buy";
  const int price = stop->GetUpgradePrice(stop->GetNextLevelRow(id)->Price);
  // The 7 left over shows that the price was taken exactly once: with a price of 100, 107 becomes
  // 7.
  game::GF::UserData->SetMONEY(price + 7);
  Run(0.2f);
  // Button ids count from 1 and UpgradeShopRows from 0, so this is the row whose level and price
  // were read above.
  ASSERT_TRUE(host->inputDriver().Click("UpgradeRow_1"));
  Run(0.3f);
  EXPECT_EQ(stop->GetLevel(id), level + 1);
  EXPECT_EQ(game::GF::UserData->MONEY(), 7);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace
