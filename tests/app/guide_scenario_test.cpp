// Level 1's tutorial guide from a fresh install, played by the built-in player as a person plays
// it: how long it takes, which zones react on the way, what a killed game keeps of it, and what
// its end offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "engine/format.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/characters/player_entity.h"
#include "game/data/enums.h"
#include "game/progress/user_data_component.h"
#include "game/ui/ui_extension.h"
#include "game/world/guide_manager.h"
#include "game/world/guide_player.h"
#include "game/world/guide_step.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"

namespace {

using game::GuidePlayer;

using game_test::kDt;
// The game seconds a new player's guide may take at most, counted from the launch.
constexpr double kGuideTimeLimit = 300;
// The step at which the game is killed: the bus stop and the dorm are bought by then.
constexpr int kKilledAtStep = 3;
// How long the guide's end is watched for its offers.
constexpr double kOffersSeconds = 5;

class GuideScenarioTest : public ::testing::Test {
 protected:
  // Launches the game on the test's save folder, taps to play and hands it to the built-in player.
  void Launch() {
    Boot();
    ASSERT_TRUE(game_test::StartGame(*host));
    autoplay = std::make_unique<app::Autoplay>(host->world(), host->inputDriver());
    guide = game::LevelEntity::Instance->Guide();
    ASSERT_NE(guide, nullptr) << "level 1 has a guide";
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
  }
  // Launches the game on the test's save folder, up to the menu.
  void Boot() {
    autoplay.reset();
    host.reset();
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
  }
  // One frame of the built-in player.
  void Play() {
    autoplay->Update();
    host->Frame(kDt);
  }
  // Plays until `done` holds or the guide's time is up; true when it held.
  bool PlayUntil(const std::function<bool()>& done) {
    while (!done() && host->world().time().time < kGuideTimeLimit) Play();
    return done();
  }
  bool GuideDone() const { return guide->guideAllFinished; }
  framework::SettingsStore& Settings() { return host->framework().settings(); }
  // The stored setting that says level 1's guide is done.
  static std::string GuideDoneKey() { return engine::Format(game::GuideManager::kGuideDoneKey, 1); }
  // The names of the level's bought items, in tree order.
  static std::vector<std::string> Bought() {
    std::vector<std::string> names;
    for (game::UnlockableItem* item :
         game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::UnlockableItem>(true)) {
      if (item->IsUnlocked()) names.push_back(item->gameObject().name());
    }
    return names;
  }
  // The ratings dialog asked for: opening, open or closing, or still being looked for.
  static bool RatingsAsked() {
    return game::UIExtension::IsLoadingUIForm(game::UIViews::RatingsDialog) ||
           game::UIExtension::HasUIForm(game::UIViews::RatingsDialog);
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::Autoplay> autoplay;
  game::GuideManager* guide = nullptr;
  game::PlayerEntity* player = nullptr;
};

TEST_F(GuideScenarioTest, TheBuiltInPlayerFinishesTheGuideWithinFiveMinutesAndItNeverStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(guide->IsDoingSteps()) << "a fresh install starts with the guide";
  EXPECT_EQ(host->Report().guide_step, nlohmann::json(0));
  ASSERT_TRUE(PlayUntil([&] { return GuideDone(); })) << "still at step " << guide->CurStepIdx();
  const app::RunReport report = host->Report();
  EXPECT_EQ(report.guide_step, nlohmann::json("done"));
  ASSERT_TRUE(report.guide_done_at);
  EXPECT_LT(*report.guide_done_at, kGuideTimeLimit);
  EXPECT_TRUE(Settings().GetBool(GuideDoneKey()));
  EXPECT_EQ(report.errors, std::vector<std::string>{});
  EXPECT_EQ(player->GuideTriggerId, GuidePlayer::kAnyZone) << "every zone reacts again";

  host->Quit();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(GuideDone());
  EXPECT_FALSE(guide->IsDoingSteps()) << "the next launch goes straight to play";
  EXPECT_EQ(player->GuideTriggerId, GuidePlayer::kAnyZone);
  EXPECT_EQ(host->Report().guide_step, nlohmann::json("done"));
  EXPECT_FALSE(host->Report().guide_done_at) << "it was done before this run";
}

// While a step waits for its moment no zone reacts; once its line shows only the step's zone
// does; in the last two steps every zone reacts while they wait, so the player may buy and
// upgrade freely at the end.
TEST_F(GuideScenarioTest, OnlyTheGuidingStepsZoneReactsAndNoneBetweenStepsBeforeTheLastTwo) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const int count = static_cast<int>(guide->guideSteps.size());
  ASSERT_GE(count, 3);
  std::set<int> guided, confined;
  std::map<int, std::string> wrong;  // the first wrong zone seen in each step
  ASSERT_TRUE(PlayUntil([&] {
    if (GuideDone()) return true;
    const int idx = guide->CurStepIdx();
    const game::GuideStep* step = guide->CurrentStep();
    if (!step) return false;
    const bool lastTwo = idx >= count - 2;
    const int expected =
        step->Condition() ? step->TargetTriggerId : (lastTwo ? GuidePlayer::kAnyZone : GuidePlayer::kNoZone);
    if (step->Condition()) guided.insert(idx);
    if (step->Condition() && !lastTwo && player->GuideTriggerId > 0) confined.insert(idx);
    if (player->GuideTriggerId != expected && !wrong.count(idx)) {
      wrong[idx] = engine::Format("{0} {1}: zone {2} instead of {3} at {4} s", idx, step->gameObject().name(),
                                  player->GuideTriggerId, expected, host->world().time().time);
    }
    return false;
  }));
  EXPECT_EQ(wrong, (std::map<int, std::string>{}));
  std::set<int> every, beforeLastTwo;
  for (int i = 0; i < count; ++i) {
    every.insert(i);
    if (i < count - 2) beforeLastTwo.insert(i);
  }
  EXPECT_EQ(guided, every) << "the built-in player was led through every step";
  EXPECT_EQ(confined, beforeLastTwo) << "each step before the last two confines the player to its zone";
  EXPECT_EQ(player->GuideTriggerId, GuidePlayer::kAnyZone);
}

TEST_F(GuideScenarioTest, AGameKilledDuringTheGuideResumesAtItsStepWithWhatWasBoughtAndTheMoney) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(PlayUntil([&] { return guide->CurStepIdx() == kKilledAtStep; }));
  const std::vector<std::string> bought = Bought();
  const int money = game::GF::UserData->MONEY();
  const int guideNumber = guide->Id();
  ASSERT_EQ(bought, (std::vector<std::string>{"Block_1", "BusStop_1", "Dorm_1", "GuardPost", "GuardKiosk"}))
      << "the first steps' purchases, and the guard post that stands open from the start";
  ASSERT_NE(money, 40) << "the starting money was spent";

  // A kill leaves the files as they are now. Tearing the host down still records the level as the
  // game procedure is left, so the files are taken first and put back after it.
  TempFolder onDisk;
  const auto copyOptions = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy(save.path(), onDisk.path(), copyOptions);
  host.reset();
  for (const auto& file : std::filesystem::directory_iterator(save.path())) std::filesystem::remove_all(file.path());
  std::filesystem::copy(onDisk.path(), save.path(), copyOptions);

  Boot();
  const nlohmann::json record = nlohmann::json::parse(Settings().GetString("LV_1"), nullptr, false);
  ASSERT_TRUE(record.is_object()) << "the level was recorded during the guide";
  EXPECT_EQ(record[std::to_string(guideNumber)]["CurStepIdx"], kKilledAtStep) << "as the step began";
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(guide->IsDoingSteps());
  EXPECT_EQ(guide->CurStepIdx(), kKilledAtStep);
  EXPECT_EQ(host->Report().guide_step, nlohmann::json(kKilledAtStep));
  EXPECT_EQ(Bought(), bought);
  EXPECT_EQ(game::GF::UserData->MONEY(), money);
  EXPECT_FALSE(Settings().GetBool(GuideDoneKey()));
  ASSERT_TRUE(PlayUntil([&] { return GuideDone(); })) << "and goes on to its end from there";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

// Half a second after the last step the ratings dialog is asked for, once; the starter bonus
// waits for it to close.
TEST_F(GuideScenarioTest, TheGuidesEndAsksForTheRatingsHalfASecondLaterAndTheStarterBonusFollowsTheirClose) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  bool askedEarly = false;
  ASSERT_TRUE(PlayUntil([&] {
    askedEarly = askedEarly || RatingsAsked();
    return GuideDone();
  }));
  EXPECT_FALSE(askedEarly) << "not during the guide";
  EXPECT_EQ(Settings().GetInt("LV_1_RATE_SHOW_TIMES"), 1);

  const double end = host->world().time().unscaledTime;
  std::optional<double> askedAt, closedAt, starterAt;
  while (host->world().time().unscaledTime - end < kOffersSeconds) {
    Play();
    const double at = host->world().time().unscaledTime - end;
    const bool asked = RatingsAsked();
    if (asked && !askedAt) askedAt = at;
    if (!asked && askedAt && !closedAt) closedAt = at;
    if (!starterAt && Settings().HasSetting("SHOW_STARTER_BONUS")) starterAt = at;
  }
  ASSERT_TRUE(askedAt) << "the ratings dialog is asked for";
  EXPECT_GE(*askedAt, game::GuideManager::kRatingsDelay - 1e-3);
  EXPECT_LT(*askedAt, game::GuideManager::kRatingsDelay + 2 * kDt);
  ASSERT_TRUE(closedAt) << "the built-in player answers it";
  if (starterAt) {
    EXPECT_GE(*starterAt, *closedAt) << "the starter bonus comes when the ratings close";
  }
  EXPECT_EQ(Settings().GetInt("LV_1_RATE_SHOW_TIMES"), 1) << "offered once";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace

namespace {

// The guide's hire: after the first money the player hires a guard at the guard post, and the
// guard opens the second block.
TEST_F(GuideScenarioTest, AfterTheFirstMoneyTheGuideHiresAGuardWhoOpensTheSecondBlock) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto& steps = guide->guideSteps;
  const auto isType = [](game::GuideType type) {
    return [type](const engine::Ref<game::GuideStep>& step) { return step && step->guideType == type; };
  };
  const auto hire = std::find_if(steps.begin(), steps.end(), isType(game::GuideType::BuyGuard));
  ASSERT_NE(hire, steps.end()) << "level 1's guide has its hire step";
  ASSERT_NE(hire, steps.begin());
  EXPECT_EQ((*std::prev(hire))->guideType, game::GuideType::CollectMoney);
  ASSERT_NE(std::next(hire), steps.end());
  EXPECT_EQ((*std::next(hire))->guideType, game::GuideType::UnlockTarget);
  const int hireIdx = static_cast<int>(hire - steps.begin());

  game::UnlockableItem* block = game_test::LevelItem("Blocks/Block_2");
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(PlayUntil([&] { return guide->CurStepIdx() > hireIdx; }));
  EXPECT_EQ(player->GetFollowerCount(game::ActType::SquidGuard), 1) << "the hired guard follows the player";
  EXPECT_FALSE(block->IsUnlocked());
  ASSERT_TRUE(PlayUntil([&] { return guide->CurStepIdx() > hireIdx + 1; }));
  EXPECT_TRUE(block->IsUnlocked());
  EXPECT_EQ(player->GetFollowerCount(game::ActType::SquidGuard), 0) << "the guard went into the block's zone";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace
