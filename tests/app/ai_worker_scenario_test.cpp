#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/event_pool.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"
#include "list_price_shop.h"

namespace {

constexpr float kDt = 1.0f / 60;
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

}  // namespace
