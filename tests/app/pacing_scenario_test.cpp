#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/world.h"
#include "framework/temp_folder.h"

namespace {

constexpr double kTenMinutes = 600;
constexpr double kFifteenMinutes = 900;
// Longer than any wait between two purchases of a pleasant start; a stalled loop, a player
// saving forever or one carrying a handful at a time leaves longer ones.
constexpr double kLongestQuietStretch = 180;

// Level 1's first fifteen minutes as the built-in player plays them, at the frame time of the
// hour-long balance runs.
class LevelOnePacingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempFolder save;
    app::CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.dt = 0.05;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    app::GameHost host(options);
    while (host.world().time().time < kTenMinutes) host.Frame(static_cast<float>(options.dt));
    tenMinutes_ = std::make_unique<app::RunReport>(host.Report());
    while (host.world().time().time < kFifteenMinutes) host.Frame(static_cast<float>(options.dt));
    report_ = std::make_unique<app::RunReport>(host.Report());
  }
  static void TearDownTestSuite() {
    tenMinutes_.reset();
    report_.reset();
  }
  static bool BoughtInTenMinutes(const std::string& name) {
    return std::find(tenMinutes_->unlocked.begin(), tenMinutes_->unlocked.end(), name) != tenMinutes_->unlocked.end();
  }

  static inline std::unique_ptr<app::RunReport> tenMinutes_;
  static inline std::unique_ptr<app::RunReport> report_;  // at fifteen minutes
};

TEST_F(LevelOnePacingTest, TenMinutesBuildTwoStopsTwoDormsAndBothRoomsInTwoBlocks) {
  for (const char* name : {"BusStop_1", "BusStop_2", "Dorm_1", "Dorm_2", "GameRoom_A", "GameRoom_B", "Block_2"}) {
    EXPECT_TRUE(BoughtInTenMinutes(name)) << name;
  }
  EXPECT_EQ(report_->errors, std::vector<std::string>{});
}

TEST_F(LevelOnePacingTest, TheFirstParticipantPlaysAndTheFirstEarnedMoneyBuysWithinAMinuteOrTwo) {
  ASSERT_TRUE(report_->first_room_entry);
  EXPECT_LT(*report_->first_room_entry, 60);
  ASSERT_TRUE(report_->unlock_times && report_->unlock_times->count("Block_2"));
  EXPECT_LT(report_->unlock_times->at("Block_2"), 120)
      << "the second block is the first thing bought with earned money";
}

TEST_F(LevelOnePacingTest, SomethingNewIsBoughtAtLeastEveryThreeMinutes) {
  ASSERT_TRUE(report_->unlock_times);
  std::vector<double> times{0};
  for (const auto& [name, at] : *report_->unlock_times) times.push_back(at);
  times.push_back(kFifteenMinutes);
  std::sort(times.begin(), times.end());
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_LT(times[i] - times[i - 1], kLongestQuietStretch)
        << "nothing bought between " << times[i - 1] << " s and " << times[i] << " s";
  }
}

}  // namespace
