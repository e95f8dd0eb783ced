#include <gtest/gtest.h>

#include <memory>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/characters/ai_player_entity.h"
#include "game/data/character_table.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/top_guard_platform.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

class TopGuardPlatformScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    level = game::LevelEntity::Instance;
    ASSERT_NE(level, nullptr);
    engine::GameObject* go = level->gameObject().Find("TopGuardPlatform");
    platform = go ? go->GetComponent<game::TopGuardPlatform>() : nullptr;
    ASSERT_NE(platform, nullptr);
    game_test::DismissFollowers(*level->player());
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  bool PlatformShown() const { return platform->platformObj && platform->platformObj->activeSelf(); }
  bool SignShown() const { return platform->adsSprite && platform->adsSprite->activeSelf(); }
  // Opens the platform for trips and waits for its guard.
  game::AIPlayerEntity* ShownGuard() {
    level->BlocksManager()->ChecXUnlockItems(platform->xUnlockTimes);
    Run(0.2f);
    return platform->aiPlayer.get();
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::LevelEntity* level = nullptr;
  game::TopGuardPlatform* platform = nullptr;
};

TEST_F(TopGuardPlatformScenarioTest, ThePlatformWaitsForItsTripCountThenShowsItsGuardAndTheAdSign) {
  platform->xUnlockTimes = 3;
  game::GameBlocksManager* blocks = level->BlocksManager();
  blocks->ChecXUnlockItems(2);
  Run(0.2f);
  EXPECT_FALSE(PlatformShown()) << "2 of 3 trips";
  EXPECT_FALSE(SignShown());
  EXPECT_EQ(platform->aiPlayer.get(), nullptr);

  blocks->ChecXUnlockItems(3);
  Run(0.2f);
  EXPECT_TRUE(PlatformShown()) << "3 of 3 trips";
  EXPECT_TRUE(SignShown());
  game::AIPlayerEntity* guard = platform->aiPlayer.get();
  ASSERT_NE(guard, nullptr);
  EXPECT_TRUE(guard->isAdsTempAI);
  EXPECT_EQ(guard->ActData()->Id, game::TopGuardPlatform::kTopGuardActId);
  EXPECT_LT(engine::Distance(guard->transform().position(), platform->spawnPoint->position()), 0.1f);

  // A parked guard does not wander off, and a later trip makes no second guard.
  Run(3);
  blocks->ChecXUnlockItems(4);
  Run(0.2f);
  EXPECT_EQ(platform->aiPlayer.get(), guard);
  EXPECT_LT(engine::Distance(guard->transform().position(), platform->spawnPoint->position()), 0.1f);
  EXPECT_EQ(level->aiPlayers().size(), 0u) << "the top guard is not one of the level's hired workers";
}

// Hired for a while, the guard works as a worker; when his time ends while he carries
// participants he first hands them to a room, then walks home, stands still and is parked.
TEST_F(TopGuardPlatformScenarioTest, AGuardOutOfTimeDeliversWhatHeCarriesThenGoesHomeAndOffersTheAdAgain) {
  game::AIPlayerEntity* guard = ShownGuard();
  ASSERT_NE(guard, nullptr);
  platform->UseTopGuard(platform->keepTime);
  EXPECT_TRUE(platform->isInUse);
  EXPECT_FALSE(SignShown());
  Run(1.2f);
  EXPECT_TRUE(guard->startTempAI);
  EXPECT_GT(guard->tempAITime, 0);

  const auto participants = [&] { return guard->GetFollowerCount(game::ActType::Participant); };
  for (int i = 0; i < 240 * 60 && participants() == 0; ++i) host->Frame(kDt);
  ASSERT_GT(participants(), 0) << "he fetched participants at a dorm";
  const int roomsBefore = level->BlocksManager()->workerDeliveries.rooms;
  // His time runs out on an exact step: he must not go on picking people up.
  guard->tempAITime = 0;
  const int homelessAtEnd = guard->GetFollowerCount(game::ActType::HomelessCharacter);
  for (int i = 0; i < 120 * 60 && (participants() > 0 || platform->isInUse); ++i) {
    host->Frame(kDt);
    EXPECT_LE(guard->GetFollowerCount(game::ActType::HomelessCharacter), homelessAtEnd) << "no pick-ups after time";
  }
  EXPECT_EQ(participants(), 0);
  EXPECT_GT(level->BlocksManager()->workerDeliveries.rooms, roomsBefore) << "he delivered them to a room";
  EXPECT_FALSE(platform->isInUse) << "he came home";
  EXPECT_FALSE(guard->startTempAI);
  EXPECT_TRUE(SignShown());
  EXPECT_LT(engine::Distance(guard->transform().position(), platform->spawnPoint->position()), 0.1f);
}

// The guard's paid time is not saved: after a restart during his work he stands parked on the
// platform again, which offers the ad once more.
TEST_F(TopGuardPlatformScenarioTest, ARestartDuringTheGuardsWorkLeavesThePlatformOfferingTheAdAgain) {
  game::AIPlayerEntity* guard = ShownGuard();
  ASSERT_NE(guard, nullptr);
  platform->UseTopGuard(platform->keepTime);
  Run(5);
  ASSERT_TRUE(guard->startTempAI);
  // The level's trips are a setting of their own; the record keeps what was bought.
  game::GF::Setting->SetInt("XUnlockTimes_Level_1", platform->xUnlockTimes);
  level->RecordLevelData();
  host.reset();

  host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(*host));
  Run(0.5f);
  level = game::LevelEntity::Instance;
  engine::GameObject* go = level->gameObject().Find("TopGuardPlatform");
  platform = go ? go->GetComponent<game::TopGuardPlatform>() : nullptr;
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(PlatformShown());
  EXPECT_TRUE(SignShown());
  EXPECT_FALSE(platform->isInUse);
  game::AIPlayerEntity* parked = platform->aiPlayer.get();
  ASSERT_NE(parked, nullptr);
  EXPECT_FALSE(parked->startTempAI);
  EXPECT_EQ(parked->tempAITime, 0);
  EXPECT_LT(engine::Distance(parked->transform().position(), platform->spawnPoint->position()), 0.1f);
  EXPECT_TRUE(level->aiPlayers().empty()) << "the guard is not saved as a worker";
}

}  // namespace
