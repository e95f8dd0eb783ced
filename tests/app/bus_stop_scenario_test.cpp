/*
 * Plays level 1 headless and follows a bus stop from its unlock, through cars filling its places,
 * to the player taking the waiting followers away. SetUp starts the game and looks up the stop,
 * its manager and the player, and each test then moves the player, changes settings and steps
 * frames until the expected state appears. Nothing here runs on a real clock: game time passes
 * through host->Frame, so waits are limits in game seconds. The last test reads the saved level
 * record back as JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/framework.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/car_entity.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// Level 1 booted headless and started with a tap; its first bus stop bought.
class BusStopScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    engine::GameObject& level = game::LevelEntity::Instance->gameObject();
    stop = level.Find("Blocks/Block_1/BusStop_1")->GetComponent<game::BusStop>();
    manager = level.Find("City/Roads/RoadPath")->GetComponent<game::BusStopManager>();
    player = game::LevelEntity::Instance->player();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Tests the condition before each frame and once more at the end, so a condition that already
  // holds costs no frame and one met by the very last frame still counts.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kDt) host->Frame(kDt);
    return done();
  }
  // A place counts as settled when it holds an entity and that entity has stopped moving; one
  // empty or still moving place makes the whole stop unsettled.
  bool AllSettled() const {
    for (int i = 0; i < stop->Capacity(); ++i) {
      if (stop->followerCells[i].EntityId <= 0 || stop->followerCells[i].Moving) return false;
    }
    return true;
  }

  // Members are destroyed in reverse order, so the host goes before the folder it saves into.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  // These three are borrowed from the running level and are not freed here.
  game::BusStop* stop = nullptr;
  game::BusStopManager* manager = nullptr;
  game::PlayerEntity* player = nullptr;
};

TEST_F(BusStopScenarioTest, ACarFillsTheFirstStopAndThePlayerCollectsTheWaitingFollowers) {
  ASSERT_NE(stop, nullptr);
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(stop->Manager, manager);
  EXPECT_GT(manager->PathLength(), 250);
  EXPECT_TRUE(manager->carEntityList.empty()) << "no car runs for a locked stop";

  // Away from the stop's enter zone, so the followers stay in their places until the test sends
  // the player to collect them.
  player->transform().SetPosition({10, 0, 10});
  stop->SetUnlockRemainCount(0, true, false, false);
  ASSERT_EQ(stop->CarsCount, 1);
  ASSERT_TRUE(RunUntil([&] { return AllSettled(); }, 20)) << "followers wait in every place of the stop";
  ASSERT_EQ(manager->carEntityList.size(), 1u);
  // Index 0 is valid because the size was asserted just before.
  game::CarEntity* car = manager->carEntityList[0].get();
  EXPECT_EQ(car->colorType(), game::CarColorType::Yellow) << "the first stop's colour";
  EXPECT_FALSE(car->Arrived()) << "a full stop sends the car on";
  engine::GameObject* waiting = game::GF::Entity->GetEntity(stop->followerCells[0].EntityId) != nullptr
                                    ? &game::GF::Entity->GetEntity(stop->followerCells[0].EntityId)->gameObject()
                                    : nullptr;
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->name(), "Homeless_Yellow");

  player->transform().SetPosition(stop->EnterZonePosition());
  ASSERT_TRUE(RunUntil([&] { return player->GetFollowerCount(game::ActType::HomelessCharacter) == 4; }, 5));
  EXPECT_EQ(stop->FollowerCount(), 0);
  EXPECT_TRUE(stop->xCondition_PutPeople);
  // Gives the collected followers half a second to come up to the player before the distance is
  // measured.
  Run(0.5f);
  ASSERT_EQ(player->followerList().size(), 4u);
  EXPECT_LT(engine::Distance(player->followerList()[0]->transform().position(), player->transform().position()), 4)
      << "the first one trails the player";

  player->transform().SetPosition({10, 0, 10});
  Run(0.2f);
  EXPECT_FALSE(stop->xCondition_PutPeople);
  EXPECT_TRUE(game::LevelEntity::Instance->BlocksManager()->isCheckedBusStopPoint) << "a trip from a bus stop began";
}

// On the first map a full stop offers more places only once the guide is done and the player
// has made five trips from a bus stop to a dorm.
TEST_F(BusStopScenarioTest, AFullStopMayOfferMorePlacesOnlyAfterTheFirstMapsFifthTrip) {
  ASSERT_NE(stop, nullptr);
  // The trip count is already high enough here, so the refusal below can come only from the
  // unfinished guide.
  host->framework().settings().SetInt("XUnlockTimes_Level_1", 5);
  EXPECT_FALSE(stop->FirstMapAllowsCapacityOffer()) << "not while the guide runs";
  ASSERT_TRUE(game_test::PlayThroughGuide(*host));
  ASSERT_TRUE(stop->IsUnlocked()) << "the guide has the player buy it";
  player->transform().SetPosition({10, 0, 10});
  ASSERT_TRUE(RunUntil([&] { return AllSettled(); }, 20));
  struct Case {
    int trips;
    bool offered;
  };
  // Whatever was offered before, the next offer may come now.
  game::LevelEntity::Instance->BlocksManager()->capacityFullAdsTime = 0;
  host->framework().settings().SetInt("UpgradeCapacityDialog_Refuse_Times_Level_1", 0);
  // With 4 trips the visit must bring no offer, so the dialog branch is skipped; with 5 the offer
  // opens and is refused with NO.
  for (Case c : {Case{4, false}, Case{5, true}}) {
    host->framework().settings().SetInt("XUnlockTimes_Level_1", c.trips);
    player->transform().SetPosition(stop->EnterZonePosition());
    Run(0.1f);
    EXPECT_EQ(stop->FirstMapAllowsCapacityOffer(), c.offered) << c.trips << " trips";
    EXPECT_EQ(stop->isShowFullAdsDialog, c.offered) << c.trips << " trips";
    if (stop->isShowFullAdsDialog) {
      Run(0.5f);  // the offer's dialog opens and fades in
      ASSERT_TRUE(host->inputDriver().Click("NO"));
      Run(0.4f);
      EXPECT_FALSE(stop->isShowFullAdsDialog) << "closing the offer clears its mark";
    }
    EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
    // Leaving the zone makes the next pass a new visit.
    player->transform().SetPosition({10, 0, 10});
    Run(0.1f);
    // Fill the places again for the next visit.
    for (int i = 0; i < stop->Capacity(); ++i) {
      // Fills just the places whose EntityId is 0 and carries over each CellPosition; places still
      // holding someone keep their follower.
      if (stop->followerCells[i].EntityId == 0)
        stop->followerCells[i] = {999, stop->followerCells[i].CellPosition, false, 2, 7};
    }
  }
}

TEST_F(BusStopScenarioTest, TheLevelRecordHoldsNullForTheManagerAndTheStopsRecord) {
  ASSERT_NE(stop, nullptr);
  stop->SetUnlockRemainCount(0, true, false, false);
  game::LevelEntity::Instance->RecordLevelData();
  // With exceptions turned off, malformed text gives a discarded value, which the is_object check
  // reports as a plain test failure.
  nlohmann::json saved = nlohmann::json::parse(host->framework().settings().GetString("LV_1"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  // This must come before the null check: operator[] on a non-const object inserts null for a
  // missing key, so the next line alone would pass even if the manager had no entry.
  ASSERT_TRUE(saved.contains(std::to_string(manager->Id())));
  EXPECT_TRUE(saved[std::to_string(manager->Id())].is_null());
  EXPECT_EQ(saved[std::to_string(stop->Id())]["CurUpgradeLevels"]["9"], 0);
}

}  // namespace
