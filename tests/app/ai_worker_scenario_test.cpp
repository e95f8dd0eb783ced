#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/event_pool.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/world/ai_sleep_zone.h"
#include "game/world/bus_stop.h"
#include "game/world/dorm.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "level_one_host.h"
#include "list_price_shop.h"

namespace {

using game_test::kDt;
// The worker offer of the employees shop.
constexpr int kWorkerOffer = 3;

class AIWorkerScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    level = game::LevelEntity::Instance;
    ASSERT_NE(level, nullptr);
    blocks = level->BlocksManager();
    ASSERT_NE(blocks, nullptr);
    game_test::DismissFollowers(*level->player());
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Buys the worker offer at `shop` as the hire panel's row does.
  void Hire(const game_test::ListPriceShop& shop) {
    game::GF::UserData->SetMONEY(game::GF::UserData->MONEY() + blocks->GetItemPrice(kWorkerOffer));
    game::GF::Event->Fire(&shop, game::PlayerEventArgs::Fill(game::PlayerEventType::BuyFollower, kWorkerOffer));
    Run(0.2f);
  }
  game::AIPlayerEntity* Worker(std::size_t i = 0) const {
    return i < level->aiPlayers().size() ? level->aiPlayers()[i].get() : nullptr;
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::LevelEntity* level = nullptr;
  game::GameBlocksManager* blocks = nullptr;
};

// Bought at a shop, a worker appears at its spawn point and does the whole round on his own
// while the player stands still: people from a stop into a dorm, participants on to a room.
TEST_F(AIWorkerScenarioTest, AHiredWorkerCarriesPeopleFromAStopThroughADormToARoom) {
  game_test::ListPriceShop shop;
  const int moneyBefore = game::GF::UserData->MONEY();
  Hire(shop);
  game::AIPlayerEntity* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(game::GF::UserData->MONEY(), moneyBefore);  // paid the price the row asked
  EXPECT_LT(engine::Distance(worker->transform().position(), shop.GetSpawnPoint()), 2.5f);
  EXPECT_FALSE(worker->isAdsTempAI);
  EXPECT_EQ(worker->gameObject().tag(), "AIPlayer");

  const engine::Vector3 playerAt = level->player()->transform().position();
  const game::WorkerDeliveries& done = blocks->workerDeliveries;
  for (int second = 0; second < 240 && (done.stops == 0 || done.dorms == 0 || done.rooms == 0); ++second) Run(1);
  EXPECT_GT(done.stops, 0);
  EXPECT_GT(done.dorms, 0);
  EXPECT_GT(done.rooms, 0);
  EXPECT_LT(engine::Distance(level->player()->transform().position(), playerAt), 0.5f);
}

// A worker resting in a bed leaves it on the frame after a bus lets people out at a stop.
TEST_F(AIWorkerScenarioTest, WithNothingToDoAWorkerSleepsInABedAndWakesOnTheNextFrameWhenABusComes) {
  auto* stop = dynamic_cast<game::BusStop*>(game_test::LevelItem("Blocks/Block_1/BusStop_1"));
  auto* bed = dynamic_cast<game::AISleepZone*>(game_test::LevelItem("Blocks/Block_3/SleepZone"));
  ASSERT_TRUE(stop && bed);
  for (const char* block : {"Blocks/Block_2", "Blocks/Block_3"}) {
    game_test::LevelItem(block)->SetUnlockRemainCount(0, true, false, false);
  }
  bed->SetUnlockRemainCount(0, true, false, false);
  // No one waits at a stop until the test says so, and the second stop stays shut.
  const int stopCapacity = stop->Capacity();
  stop->SetCapacity(0);
  game_test::LevelItem("Blocks/Block_2/BusStop_2")->SetUnlockRemainCount(1, true, false, false);
  game_test::ListPriceShop shop;
  Hire(shop);
  game::AIPlayerEntity* worker = Worker();
  ASSERT_NE(worker, nullptr);
  const auto sleeping = [&] { return worker->Task() && worker->Task()->TaskType == game::AITaskType::Sleep; };
  for (int i = 0; i < 300 * 60 && !sleeping(); ++i) host->Frame(kDt);
  ASSERT_TRUE(sleeping()) << "nothing left to carry";
  Run(20);
  ASSERT_TRUE(sleeping());
  const int cell = bed->CellOf(worker->Id());
  ASSERT_GE(cell, 0) << "he holds a bed";
  EXPECT_LT(engine::Distance(worker->transform().position(), bed->followerCells[cell].CellPosition), 0.5f)
      << "and lies in it";

  stop->SetCapacity(stopCapacity);
  for (int i = 0; i < 120 * 60 && stop->FollowerCount() == 0; ++i) host->Frame(kDt);
  ASSERT_GT(stop->FollowerCount(), 0) << "a bus let people out";
  host->Frame(kDt);
  ASSERT_TRUE(worker->Task().has_value());
  EXPECT_EQ(worker->Task()->TaskType, game::AITaskType::BusStop);
  EXPECT_EQ(worker->Task()->Target.get(), stop);
  EXPECT_EQ(bed->CellOf(worker->Id()), -1) << "the bed is free again";
}

// Where a stop's zone and a dorm's zone overlap, only the facility the worker's task names
// deals with him: the dorm takes none of the homeless he is still collecting.
TEST_F(AIWorkerScenarioTest, InOverlappingZonesOnlyTheTasksFacilityReactsToAWorker) {
  auto* stop = dynamic_cast<game::BusStop*>(game_test::LevelItem("Blocks/Block_1/BusStop_1"));
  auto* dorm = dynamic_cast<game::Dorm*>(game_test::LevelItem("Blocks/Block_1/Dorm_1"));
  ASSERT_TRUE(stop && dorm && dorm->selectionZoneTrigger);
  dorm->selectionZoneTrigger->transform().SetPosition(stop->selectionZoneTrigger->transform().position());
  game_test::ListPriceShop shop;
  Hire(shop);
  game::AIPlayerEntity* worker = Worker();
  ASSERT_NE(worker, nullptr);
  const int dormBefore = dorm->FollowerCount();
  bool collected = false;
  for (int i = 0; i < 120 * 60 && !collected; ++i) {
    host->Frame(kDt);
    const auto& task = worker->Task();
    if (!task || task->TaskType != game::AITaskType::BusStop) continue;
    collected = worker->GetFollowerCount(game::ActType::HomelessCharacter) >= 2;
  }
  ASSERT_TRUE(collected) << "he collected at the stop inside the dorm's zone";
  EXPECT_EQ(dorm->FollowerCount(), dormBefore) << "the dorm took nobody from a worker sent to the stop";
  EXPECT_FALSE(worker->CanTrigger(dorm->TriggerInstanceId()));
}

// A worker given by the guard dialog's free offer works like a bought one.
TEST_F(AIWorkerScenarioTest, TheFreeWorkerOfAnAdIsHiredWhereTheDialogSays) {
  const engine::Vector3 at{4, 0, 6};
  level->player()->BuyFollowerFreeByAds(kWorkerOffer, at, engine::Vector3(0));
  Run(0.1f);
  game::AIPlayerEntity* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(level->player()->FollowerCount(), 0) << "he is no follower of the player";
  EXPECT_EQ(blocks->GetShopItemAmount(kWorkerOffer), 3) << "one of the four offers is gone";
}

// Hired workers come back after a restart with the people they were leading.
TEST_F(AIWorkerScenarioTest, AWorkerComesBackFromTheRecordWithHisFollowers) {
  game_test::ListPriceShop shop;
  Hire(shop);
  game::AIPlayerEntity* worker = Worker();
  ASSERT_NE(worker, nullptr);
  for (int i = 0; i < 120 * 60 && worker->GetFollowerCount(game::ActType::HomelessCharacter) < 2; ++i) {
    host->Frame(kDt);
  }
  const int homeless = worker->GetFollowerCount(game::ActType::HomelessCharacter);
  ASSERT_GE(homeless, 2);
  const engine::Vector3 place = worker->transform().position();
  level->RecordLevelData();
  host.reset();

  host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(*host));
  Run(0.2f);
  level = game::LevelEntity::Instance;
  ASSERT_EQ(level->aiPlayers().size(), 1u);
  game::AIPlayerEntity* restored = Worker();
  EXPECT_FALSE(restored->isAdsTempAI);
  EXPECT_EQ(restored->followerCacheDataList().size(), static_cast<std::size_t>(homeless));
  EXPECT_EQ(restored->GetFollowerCount(game::ActType::HomelessCharacter), homeless);
  EXPECT_LT(engine::Distance(restored->transform().position(), place), 3.0f) << "where he was: no bed is open";
  EXPECT_EQ(level->BlocksManager()->GetShopItemAmount(kWorkerOffer), 3);
}

// A saved worker of a kind the tables no longer know is told and left out; the others and the
// rest of the record come back.
TEST(AIWorkerRecordTest, AWorkerWhoseCharacterRowIsGoneIsLeftOutAndTheRestLoads) {
  TempFolder save;
  const nlohmann::json place = {{"x", 1.0}, {"y", 0.0}, {"z", 4.0}};
  const nlohmann::json record = {
      {"3", {{"UnlockRemainNum", 0}}},
      {"AIPlayers",
       {{"0", {{"ActId", 99}, {"position", place.dump()}}},
        {"1", {{"position", place.dump()}, {"rotation", nlohmann::json{{"x", 0}, {"y", 90}, {"z", 0}}.dump()}}}}},
      {"Money", 321}};
  {
    framework::SettingsStore store(save.path());
    store.SetString("LV_1", record.dump());
    store.Save();
  }
  LogCapture log;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::AnswerConsent(host));
  for (int i = 0; i < 600 && !(game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady); ++i) {
    game_test::Frames(host, 1);
  }
  game_test::Frames(host, 5);
  game::LevelEntity* level = game::LevelEntity::Instance;
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->aiPlayers().size(), 1u);
  game::AIPlayerEntity* worker = level->aiPlayers()[0].get();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->RoleType(), game::ActType::Recruiter) << "a worker without a kind is of the offer's kind";
  EXPECT_LT(engine::Distance(worker->transform().position(), {1, 0, 4}), 0.1f);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"LV_1", "AIPlayers", "99"}));
  EXPECT_EQ(game::GF::UserData->MONEY(), 321) << "the rest of the record still loads";
  EXPECT_TRUE(game_test::LevelItem("Blocks/Block_1")->IsUnlocked());
}

}  // namespace
