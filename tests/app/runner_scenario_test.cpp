// The runner mini-game played from level 1: in through the mini-game switcher, steered with
// the scripted finger's swipes to the finish, and back with the crowd in the player's queue.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/game_host.h"
#include "app/input_driver.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/ads/analytics_event_log.h"
#include "game/boot/gf.h"
#include "game/characters/cloth_changer.h"
#include "game/characters/player_entity.h"
#include "game/minigames/mini_game_switcher.h"
#include "game/minigames/runner/main_game_controller.h"
#include "game/minigames/runner/my_player_control.h"
#include "game/minigames/runner/runner_prefs.h"
#include "game/progress/user_data_component.h"
#include "game/shops/shop_counter.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

namespace runner = game::MiniGame_RunnerGame;

// Holds only the save folder; each test builds its own host on it. The host is a local, so it is
// gone before the folder is removed, and a test can end the game first and then read what it left
// on disk.
class RunnerScenarioTest : public ::testing::Test {
 protected:
  static game::PlayerEntity* Player() {
    return game::LevelEntity::Instance ? game::LevelEntity::Instance->player() : nullptr;
  }
  // Gives 0 both when there is no player and when the kind has no entry. The lookup uses find, so
  // asking about a kind does not add it to the counter.
  static int Followers(game::ActType kind) {
    game::PlayerEntity* player = Player();
    if (!player) return 0;
    auto it = player->followerCounter().find(kind);
    return it == player->followerCounter().end() ? 0 : it->second;
  }
  // Starts level 1 with the player's queue empty; false when the level does not start.
  static bool StartWithEmptyQueue(app::GameHost& host) {
    if (!game_test::StartGame(host) || !Player()) return false;
    // With the queue emptied here, followers counted after a run can only be the ones that joined
    // since.
    game_test::DismissFollowers(*Player());
    game_test::Frames(host, 5);
    return true;
  }
  // Goes into the runner through the switcher and waits until it plays; false when it never does.
  static bool EnterRunner(app::GameHost& host) {
    game::MiniGameSwitcher* switcher = game::MiniGameSwitcher::Instance();
    if (!switcher) return false;
    switcher->SwitchToMiniGame(game::MiniGameSwitcher::kRunnerScene);
    // Entering takes a number of frames, so the flag is polled. The limit of 300 turns a scene
    // that never opens into a false result instead of an endless loop.
    for (int i = 0; i < 300 && !switcher->inMiniGame(); ++i) game_test::Frames(host, 1);
    return switcher->inMiniGame();
  }
  TempFolder save;
};

TEST_F(RunnerScenarioTest, ASwipedRunReachesTheFinishAndBringsItsCrowdBack) {
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(StartWithEmptyQueue(host));
    ASSERT_TRUE(EnterRunner(host));
    game::MiniGameSwitcher* switcher = game::MiniGameSwitcher::Instance();
    game_test::Frames(host, 2);
    // The level is kept, hidden.
    EXPECT_FALSE(game::LevelEntity::Instance->gameObject().activeInHierarchy());
    ASSERT_NE(runner::MainGameController::Instance, nullptr);
    EXPECT_EQ(runner::MainGameController::Instance->loadLevel, 3);

    // A swipe starts the run and steers; the finger then rests.
    app::InputDriver& finger = host.inputDriver();
    // The finger moves only sideways, from 0.5 to 0.65 of the width at one height, so the steering
    // shows as a growing x of the runner.
    finger.SwipeFraction({0.5f, 0.7f}, {0.65f, 0.7f}, 0.3f);
    runner::MyPlayerControl* runnerControl = runner::MainGameController::Instance->myPlayerControl.get();
    for (int i = 0; i < 120 && !runnerControl->isGameBegin; ++i) game_test::Frames(host, 1);
    ASSERT_TRUE(runnerControl->isGameBegin);
    game_test::Frames(host, 40);
    EXPECT_GT(runnerControl->transform().position().x, 0.5f);

    // The switcher stays busy from the way in until the level is back, so this one wait covers the
    // rest of the run and the return. It gives up after 3600 frames, and the assertion below then
    // fails.
    for (int i = 0; i < 60 * 60 && switcher->busy(); ++i) game_test::Frames(host, 1);
    ASSERT_FALSE(switcher->busy());
    EXPECT_EQ(runner::MainGameController::Instance, nullptr);
    EXPECT_TRUE(game::LevelEntity::Instance->gameObject().activeInHierarchy());

    int brought = game::GF::Setting->GetInt(runner::kAddPeopleKey);
    // Without this check, a run that brought nobody would still pass the comparison below, as 0
    // equals 0.
    EXPECT_GT(brought, 0);
    game_test::Frames(host, 10);
    EXPECT_EQ(Followers(game::ActType::HomelessBeggar), brought);
    EXPECT_EQ(game::GF::Setting->GetInt(runner::kLevelKey), 4);
  }
  std::map<std::string, std::string> runnerEvents;
  for (const auto& e : game::AnalyticsEventLog(save.path()).ReadEvents()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // name logged twice keeps its last parameters.
    if (e.name.rfind("Runner_", 0) == 0) runnerEvents[e.name] = e.parameters;
  }
  for (const char* name : {"Runner_Start", "Runner_FirstStart", "Runner_Finish", "Runner_FirstFinish"}) {
    // Checked before the map is indexed, because indexing a missing name would quietly insert an
    // empty entry.
    ASSERT_TRUE(runnerEvents.contains(name)) << name;
    EXPECT_NE(runnerEvents[name].find("\"levelID\":\"3\""), std::string::npos) << runnerEvents[name];
  }
}

TEST_F(RunnerScenarioTest, TheRunnerWearsTheOutfitThePlayerBought) {
  constexpr int kTracksuitOutfit = 5;  // 500 money
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game::GF::UserData->SetMONEY(500);
  game::ShopCounter outfits(game::ShopKind::Items, game::ShopShelf::ItemCategory(2));
  ASSERT_EQ(outfits.Tap(kTracksuitOutfit), game::ShopCounter::TapResult::Bought);

  // The outfit is bought before the switch, so the runner scene finds it already owned when it
  // dresses its runner.
  ASSERT_TRUE(EnterRunner(host));
  game_test::Frames(host, 2);
  ASSERT_NE(runner::MainGameController::Instance, nullptr);
  engine::GameObject& runnerObject = runner::MainGameController::Instance->myPlayerControl->gameObject();
  auto* changer = runnerObject.GetComponentInChildren<game::ClothChanger>(true);
  ASSERT_NE(changer, nullptr) << "the runner is dressed by a cloth changer";
  EXPECT_TRUE(changer->IsDressed());
}

TEST_F(RunnerScenarioTest, ThreeParticipantsComeBackAndTheirKindIsCleared) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(StartWithEmptyQueue(host));
  game::GF::Setting->SetString(runner::kCreateFollowerKey, runner::kParticipantKind);
  game::MiniGameSwitcher::Instance()->AddNewPoeple(3);
  game_test::Frames(host, 10);
  EXPECT_EQ(Followers(game::ActType::Participant), 3);
  EXPECT_EQ(Followers(game::ActType::HomelessBeggar), 0);
  // The fallback tells a cleared value from a missing key: if the key were removed, the call would
  // return "unset" and the check would fail.
  EXPECT_EQ(game::GF::Setting->GetString(runner::kCreateFollowerKey, "unset"), "");
}

TEST_F(RunnerScenarioTest, PeopleBeyondTheQueuesCapacityStayBehind) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game::PlayerEntity* player = Player();
  ASSERT_NE(player, nullptr);
  game_test::DismissFollowers(*player);
  // Eight people are offered to five places, so three must be left out.
  player->followerCapacity = 5;
  game::GF::Setting->SetString(runner::kCreateFollowerKey, "");
  game::MiniGameSwitcher::Instance()->AddNewPoeple(8);
  game_test::Frames(host, 10);
  // A save keeps no more than the capacity of a kind, so no more join than it keeps.
  EXPECT_EQ(Followers(game::ActType::HomelessBeggar), 5);
}

TEST_F(RunnerScenarioTest, AMiniGameThatCannotLoadLeavesThePlayerInTheLevel) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game::MiniGameSwitcher* switcher = game::MiniGameSwitcher::Instance();
  // Capturing starts once the level is running, so the log holds only what the failed switch and
  // the frames after it report.
  LogCapture log;
  switcher->SwitchToMiniGame("NoSuchRunner");
  // This waits on busy rather than inMiniGame, since the scene never opens and the end of the
  // attempt is the only thing to wait for.
  for (int i = 0; i < 300 && switcher->busy(); ++i) game_test::Frames(host, 1);
  EXPECT_FALSE(switcher->busy());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "Mini-game scene 'NoSuchRunner' could not be loaded; the player stays in the level."));
  EXPECT_TRUE(game::LevelEntity::Instance->gameObject().activeInHierarchy());
  // The way in stays open for the next try.
  EXPECT_TRUE(EnterRunner(host));
}

}  // namespace
