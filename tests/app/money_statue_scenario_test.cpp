/*
 * Tests the money statue's drop timing, table limit, collection and saving against the world
 * clock. The fixture launches level 1 and finds the statue; each test then calls Unlock, which
 * records the statue's own last-drop time as the zero point for RunUntil. Checks sit slightly
 * before and after each expected drop, so a drop that comes early or late fails. Launch can be
 * repeated on the same save folder, which is how the restore test sees saved bundles come back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/entity_manager.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"
#include "game/util/valuer.h"
#include "game/world/level_entity.h"
#include "game/world/status.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;
// Level 1's statue lines: the drop interval (ValueA in ms) and the table size.
constexpr int kIntervalLine = 6;
// In this line's rows ValueA is the number of bundles the table holds and ValueB the money in one
// bundle.
constexpr int kTableLine = 7;

// Level 1 started on a fresh save, with the statue's block and the statue bought at once and
// the player kept away from its table.
class MoneyStatueScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }

  void Launch() {
    // make_unique builds the new host before the assignment destroys an old one, so a relaunch
    // needs host.reset() first; otherwise two hosts would exist at once on the same folder and
    // globals.
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    statue = dynamic_cast<game::Status*>(game_test::LevelItem("Blocks/Block_2/MoneyStatue"));
    ASSERT_NE(statue, nullptr);
    game::LevelEntity::Instance->player()->transform().SetPosition({0, 0, 0});
  }
  void Unlock() {
    game_test::LevelItem("Blocks/Block_2")->SetUnlockRemainCount(0, true, false, false);
    statue->SetUnlockRemainCount(0, true, false, false);
    ASSERT_TRUE(statue->IsUnlocked());
    // Taken from the statue instead of the world clock, so drop n is due at exactly unlockedAt + n
    // intervals.
    unlockedAt = statue->lastCreateMoneyTime;
  }
  // RunUntil stops at the first frame at or past its target, so it may overshoot by up to one
  // frame, and a target already passed runs no frame.
  float Now() const { return host->world().time().time; }
  // Runs until `seconds` after the unlock.
  void RunUntil(float seconds) {
    while (Now() < unlockedAt + seconds) host->Frame(kDt);
  }

  // Declared before the host so that it is destroyed after it.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  // Belongs to the level of the current host: it dangles after host.reset() until Launch looks it
  // up again.
  game::Status* statue = nullptr;
  float unlockedAt = 0;
};

TEST_F(MoneyStatueScenarioTest, DropsABundleEveryTenSecondsUntilTheTableHoldsTen) {
  Unlock();
  EXPECT_EQ(statue->spawnMoneyInterval, 10.0f);
  EXPECT_EQ(statue->maxStackCount, 10);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    // For n = 3 this stops at 29.9 s, where two bundles lie, and the next run goes to 30.1 s,
    // where the third has dropped.
    RunUntil(10.0f * n - 0.1f);
    EXPECT_EQ(statue->BundleCount(), n - 1) << "not before t + " << 10 * n;
    RunUntil(10.0f * n + 0.1f);
    EXPECT_EQ(statue->BundleCount(), n);
  }
  // Two more intervals, at 110 s and 120 s, have ended by now without adding to the ten.
  RunUntil(125);
  EXPECT_EQ(statue->BundleCount(), 10) << "a full table drops nothing";
  EXPECT_EQ(statue->MoneyStackValue(), 10 * statue->addMoneyCount);
  // The table's text is read after one more frame, which gives it time to be refreshed.
  game_test::Frames(*host, 1);
  EXPECT_NE(statue->moneyTableText->text.find(game::Valuer::ToCoins(10 * statue->addMoneyCount)), std::string::npos)
      << statue->moneyTableText->text;
  EXPECT_NE(statue->moneyTableText->text.find("CashStack_"), std::string::npos);
}

TEST_F(MoneyStatueScenarioTest, AFasterIntervalTakesOverFromTheNextDrop) {
  Unlock();
  const std::vector<game::UpgradeData>* ladder = statue->GetLevelRows(kIntervalLine);
  ASSERT_NE(ladder, nullptr);
  int fiveSeconds = -1;
  for (int i = 0; i < static_cast<int>(ladder->size()); ++i) {
    if ((*ladder)[i].ValueA == 5000) fiveSeconds = i;
  }
  // Index 0 is refused along with "not found", because the test needs a row above the starting
  // one.
  ASSERT_GT(fiveSeconds, 0) << "level 1's statue has a 5000 ms level";
  RunUntil(3);
  // Set at 3 s, the new length waits for the drop already under way: drops come at 10 s, then 15 s
  // and 20 s, not at 8 s.
  statue->SetLevel(kIntervalLine, fiveSeconds);
  EXPECT_EQ(statue->spawnMoneyInterval, 5.0f);
  RunUntil(9.9f);
  EXPECT_EQ(statue->BundleCount(), 0) << "the interval in progress keeps its length";
  RunUntil(10.1f);
  EXPECT_EQ(statue->BundleCount(), 1);
  RunUntil(14.9f);
  EXPECT_EQ(statue->BundleCount(), 1);
  RunUntil(15.2f);
  EXPECT_EQ(statue->BundleCount(), 2);
  RunUntil(20.3f);
  EXPECT_EQ(statue->BundleCount(), 3);
}

TEST_F(MoneyStatueScenarioTest, AnIntervalLevelOfNoTimeIsLoggedAndTheIntervalStays) {
  Unlock();
  // Must exist before SetLevel, since the error is logged during that call.
  LogCapture log;
  std::vector<game::UpgradeData>& ladder = statue->upgradeShopTable[kIntervalLine];
  ASSERT_GE(ladder.size(), 2u);
  // Changes the statue's own table through the reference, so SetLevel meets a row of 0 ms.
  ladder[1].ValueA = 0;
  statue->SetLevel(kIntervalLine, 1);
  EXPECT_EQ(statue->spawnMoneyInterval, 10.0f) << "a bundle a frame would flood the table";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"Status", "drop interval 0 ms"}));
  RunUntil(10.1f);
  EXPECT_EQ(statue->BundleCount(), 1);
}

TEST_F(MoneyStatueScenarioTest, AFullTableDropsAgainAfterACollection) {
  Unlock();
  statue->SetLevel(kTableLine, 0);
  // Twelve tries on a table of ten: the last two must leave no bundle.
  for (int i = 0; i < 12; ++i) statue->AddMoney();
  EXPECT_EQ(statue->BundleCount(), 10) << "the table takes no more than its size";
  RunUntil(10.1f);
  EXPECT_EQ(statue->BundleCount(), 10);

  const int before = game::GF::UserData->MONEY();
  // Collected just after 10.1 s. The interval that ended at 10 s on a full table is used up, so
  // the free place is filled at 20 s and not at once.
  statue->CollectMoney(game::LevelEntity::Instance->player()->transform());
  EXPECT_EQ(statue->BundleCount(), 9);
  RunUntil(19.9f);
  EXPECT_EQ(statue->BundleCount(), 9) << "the drop waits for its interval";
  // The count falls during the call, but the money is checked later, as it need not arrive in the
  // same moment.
  EXPECT_EQ(game::GF::UserData->MONEY(), before + statue->addMoneyCount) << "the collected bundle has paid";
  RunUntil(20.1f);
  EXPECT_EQ(statue->BundleCount(), 10);
}

TEST_F(MoneyStatueScenarioTest, TheTableSizeLineSetsHowManyBundlesWait) {
  Unlock();
  statue->SetLevel(kTableLine, 1);
  const int size = statue->GetCurLevelRow(kTableLine)->ValueA;
  EXPECT_EQ(statue->maxStackCount, size);
  for (int i = 0; i < size + 3; ++i) statue->AddMoney();
  EXPECT_EQ(statue->BundleCount(), size);
  EXPECT_EQ(statue->GetCurLevelRow(kTableLine)->ValueB, statue->addMoneyCount)
      << "the upgrade panel reads a bundle's money from ValueB";
}

TEST_F(MoneyStatueScenarioTest, SavedBundlesComeBackBoundedByTheTable) {
  Unlock();
  for (int i = 0; i < 4; ++i) statue->AddMoney();
  game_test::Frames(*host, 5);
  host->Quit();
  host.reset();

  Launch();
  EXPECT_TRUE(statue->IsUnlocked());
  EXPECT_EQ(statue->BundleCount(), 4);
  game_test::Frames(*host, 5);
  // The stack holds entity ids; the count is right straight after the launch, while the entities
  // themselves are given a few frames to appear.
  for (int id : statue->moneyStack) EXPECT_TRUE(game::GF::Entity->HasEntity(id)) << "shown on the pile";

  // A record holding more than the table's size brings back a full table, and says so.
  const std::string entry = std::to_string(statue->Id());
  // The host goes before the record is edited, so nothing the running game saves can replace the
  // edit. The entry's key was read beforehand because the statue goes with it.
  host->Quit();
  host.reset();
  {
    framework::SettingsStore store(save.path());
    // The "{}" default lets a missing record parse and then fail at the contains check, instead of
    // throwing on empty text.
    nlohmann::json record = nlohmann::json::parse(store.GetString("LV_1", "{}"));
    ASSERT_TRUE(record.contains(entry));
    record[entry][game::Status::kMoneyStackKey] = 99;
    store.SetString("LV_1", record.dump());
    store.Save();
  }
  // Captures from before the launch, because the oversized count is reported while the level
  // loads.
  LogCapture log;
  Launch();
  EXPECT_EQ(statue->BundleCount(), 10);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"StatusMoneyStack", "99"}) ||
              log.HasContaining(engine::LogLevel::Error, {"StatusMoneyStack", "99"}));
}

}  // namespace
