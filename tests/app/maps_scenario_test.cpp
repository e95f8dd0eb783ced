/*
 * Runs two scenarios for each map case, every run with its own host and save folder. Both start on
 * level 1 and reach the map through PlayMap. The first walks the level's UnlockableItem components
 * and their preUnlockItems links to compare prices; the second lets app::Autoplay play until
 * someone enters a room, restarts the procedure, and compares the stored JSON record with the
 * level shown again. Item pointers belong to the shown level, so they are fetched again after the
 * restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/data/level_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_room_base.h"
#include "map_host.h"

// Maps 2 (Harbour) and 3 (Old town) as a player meets them: each is shown with its own start
// money, which buys its first stop and nothing more; its money prices climb along the unlock
// order and above the map before; the built-in player takes the first people through a dorm
// into a room; and what the map saved comes back when it is shown again.

namespace maps_scenario_test {

using game::GF;

constexpr std::string_view kFirstStop = "Blocks/Block_1/BusStop_1";

struct MapCase {
  int level;
  const char* firstRoom;
};

// GoogleTest finds this by argument-dependent lookup and prints "level 2" in failures instead of
// the struct's raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << "level " << c.level; }

// Yields names such as Level_2. GoogleTest allows only letters, digits and underscores here, so
// the room path could not serve as a name.
std::string CaseName(const ::testing::TestParamInfo<MapCase>& info) {
  return "Level_" + std::to_string(info.param.level);
}

std::vector<game::UnlockableItem*> LevelItems() {
  std::vector<game::UnlockableItem*> items;
  game::LevelEntity::Instance->gameObject().GetComponentsInChildren(items, true);
  return items;
}

// Items with another unlock type or a price of zero are left out of the price comparisons.
bool PaidInMoney(const game::UnlockableItem& item) {
  return item.unlockItemType == game::ActType::None && item.unlockNeedItemNum > 0;
}

int DearestPrice() {
  int dearest = 0;
  for (const game::UnlockableItem* item : LevelItems()) {
    if (PaidInMoney(*item)) dearest = std::max(dearest, item->unlockNeedItemNum);
  }
  return dearest;
}

// An empty text gives a null value and malformed text a discarded one, without throwing. Neither
// is an object, so the caller's single is_object() check covers both.
nlohmann::json StoredRecord(app::GameHost& host, int level) {
  const std::string text = host.framework().settings().GetString("LV_" + std::to_string(level));
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
}

class MapScenarioTest : public ::testing::TestWithParam<MapCase> {
 protected:
  TempFolder save;
};

TEST_P(MapScenarioTest, TheMapLoadsCleanlyAndItsPricesClimbAlongItsUnlockOrderAndAboveTheMapBefore) {
  // Created before the host so that errors logged during boot are counted as well.
  LogCapture log;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  // Starts from level 1's dearest price. For map 3 the loop plays map 2 on the way, so the check
  // is 1 < 2 < 3 and not just 1 < 3.
  int previousDearest = DearestPrice();
  for (int level = 2; level <= GetParam().level; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(game_test::PlayMap(host, level));
    const int dearest = DearestPrice();
    EXPECT_GT(dearest, previousDearest) << "each map costs more than the one before";
    previousDearest = dearest;
  }

  const game::LevelEntity& map = *game::LevelEntity::Instance;
  game::UnlockableItem* stop = game_test::LevelItem(kFirstStop);
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->IsUnlocked());
  EXPECT_EQ(GF::UserData->MONEY(), map.LvData->InitMoney);
  EXPECT_EQ(stop->UnlockRemainNum(), map.LvData->InitMoney) << "the start money buys the first stop and no more";
  EXPECT_NE(game_test::LevelItem(GetParam().firstRoom), nullptr);

  int chained = 0;
  for (const game::UnlockableItem* item : LevelItems()) {
    if (!PaidInMoney(*item)) continue;
    for (const auto& before : item->preUnlockItems) {
      if (!before || !PaidInMoney(*before)) continue;
      // Counts links, not items: an item with two money-priced predecessors adds two. The minimum
      // below keeps the price check from passing on a map with hardly any links.
      ++chained;
      EXPECT_GT(item->unlockNeedItemNum, before->unlockNeedItemNum)
          << item->gameObject().name() << " opens after " << before->gameObject().name();
    }
  }
  EXPECT_GT(chained, 8) << "most of the map is bought in money, one facility after another";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_P(MapScenarioTest, TheFirstStopOpensAParticipantReachesARoomAndTheMapComesBackAsItWasSaved) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  ASSERT_TRUE(game_test::PlayThroughGuide(host)) << "a map's record is kept once level 1's guide is done";
  ASSERT_TRUE(game_test::PlayMap(host, GetParam().level));

  app::Autoplay player(host.world(), host.inputDriver());
  // 7200 frames of 1/60 s make the two minutes named in the failure message.
  constexpr int kMostFrames = 120 * 60;
  for (int i = 0; i < kMostFrames && !player.firstRoomEntry(); ++i) {
    player.Update();
    host.Frame(1.0f / 60);
  }
  ASSERT_TRUE(player.firstRoomEntry()) << "no participant reached a room within two minutes";
  // Releases the stick, which the built-in player may still be holding when the loop stops.
  host.inputDriver().HoldStick({0, 0});
  game::UnlockableItem* stop = game_test::LevelItem(kFirstStop);
  game::UnlockableItem* room = game_test::LevelItem(GetParam().firstRoom);
  ASSERT_NE(stop, nullptr);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(stop->IsUnlocked());
  EXPECT_TRUE(room->IsUnlocked());
  // The ids are copied before the restart because they are the keys of the items' entries in the
  // saved record.
  const int stopId = stop->Id();
  const int roomId = room->Id();

  auto* procedure = dynamic_cast<game::GameProcedure*>(GF::Fsm->currentProcedure());
  ASSERT_NE(procedure, nullptr);
  procedure->Restart();
  game_test::Frames(host, 2);
  for (int i = 0; i < 600 && !game_test::ShowsMap(GetParam().level); ++i) game_test::Frames(host, 1);
  ASSERT_TRUE(game_test::ShowsMap(GetParam().level)) << "the menu shows the map the player left";

  const nlohmann::json record = StoredRecord(host, GetParam().level);
  ASSERT_TRUE(record.is_object());
  // A missing entry or field reads as -1, so only a stored 0 passes as bought.
  EXPECT_EQ(record.value(std::to_string(stopId), nlohmann::json::object()).value("UnlockRemainNum", -1), 0);
  EXPECT_EQ(record.value(std::to_string(roomId), nlohmann::json::object()).value("UnlockRemainNum", -1), 0);
  // Must be an ASSERT: reading an absent key with [] on a const json object is undefined.
  ASSERT_TRUE(record.contains("Money"));
  stop = game_test::LevelItem(kFirstStop);
  room = game_test::LevelItem(GetParam().firstRoom);
  ASSERT_NE(stop, nullptr);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(stop->IsUnlocked());
  EXPECT_TRUE(room->IsUnlocked());
  // Compared with the record and not a fixed sum, since what is left depends on how the built-in
  // player's run went.
  EXPECT_EQ(GF::UserData->MONEY(), record["Money"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Maps, MapScenarioTest,
                         ::testing::Values(MapCase{2, "Blocks/Block_1/GameRoom_C"},
                                           MapCase{3, "Blocks/Block_1/GameRoom_A"}),
                         CaseName);

}  // namespace maps_scenario_test
