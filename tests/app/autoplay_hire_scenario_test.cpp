#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// From a fresh install, once the kiosk and a bed stand open and there is money to spare, the
// built-in player walks to the kiosk, hires a worker on its panel, and the worker's rounds
// move people from a stop into a dorm and on into a room.
TEST(AutoplayHireScenarioTest, TheBuiltInPlayerHiresAWorkerWhoseRoundsReachStopsDormsAndRooms) {
  TempFolder save;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  ASSERT_TRUE(game_test::PlayThroughGuide(host));
  game::LevelEntity* level = game::LevelEntity::Instance;
  for (const char* item :
       {"Blocks/Block_2", "Blocks/Block_2/EmployeeKiosk", "Blocks/Block_3", "Blocks/Block_3/SleepZone"}) {
    game::UnlockableItem* unlockable = game_test::LevelItem(item);
    ASSERT_NE(unlockable, nullptr) << item;
    unlockable->SetUnlockRemainCount(0, true, false, false);
  }
  const int price = level->BlocksManager()->GetItemPrice(3);
  app::Autoplay player(host.world(), host.inputDriver());
  const game::WorkerDeliveries& moved = level->BlocksManager()->workerDeliveries;
  const auto done = [&] { return moved.stops > 0 && moved.dorms > 0 && moved.rooms > 0; };
  for (int i = 0; i < 5 * 60 * 60 && !done(); ++i) {
    // Money beyond what the next facility needs, kept spare for the whole run.
    if (level->aiPlayers().empty()) game::GF::UserData->SetMONEY(std::max(game::GF::UserData->MONEY(), 4 * price));
    player.Update();
    host.Frame(kDt);
  }
  ASSERT_FALSE(level->aiPlayers().empty()) << "the built-in player hired a worker";
  EXPECT_GT(moved.stops, 0);
  EXPECT_GT(moved.dorms, 0);
  EXPECT_GT(moved.rooms, 0);
}

}  // namespace
