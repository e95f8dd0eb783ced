#include <gtest/gtest.h>

#include <string>

#include "app/game_host.h"
#include "engine/world.h"
#include "framework/temp_folder.h"

namespace {

app::RunReport Play(const std::string& saveFolder, double seconds) {
  app::CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.saveDir = saveFolder;
  options.logLevel = engine::LogLevel::Warning;
  options.settings.push_back({"LV_1_GUIDE", true});
  app::GameHost host(options);
  while (host.world().time().unscaledTime < seconds) host.Frame(static_cast<float>(options.dt));
  return host.Report();
}

// The built-in player starts the game from the menu by itself, buys the stop with the starting
// money, pays the dorm and the room with the people it brings, and earns money from the room;
// the report says when each was bought.
TEST(AutoplayTest, PlaysTheFirstLoopFromStopToMoney) {
  TempFolder save;
  app::RunReport report = Play(save.path().string(), 120);
  EXPECT_EQ(report.procedure, "GameProcedure");
  ASSERT_TRUE(report.unlock_times);
  for (const char* name : {"BusStop_1", "Dorm_1", "GameRoom_A"}) {
    ASSERT_TRUE(report.unlock_times->count(name)) << name;
    EXPECT_GT(report.unlock_times->at(name), 0) << name;
  }
  EXPECT_LT(report.unlock_times->at("BusStop_1"), report.unlock_times->at("Dorm_1"));
  EXPECT_LT(report.unlock_times->at("Dorm_1"), report.unlock_times->at("GameRoom_A"));
  EXPECT_FALSE(report.unlock_times->count("Block_1")) << "the open first block was not bought in this run";
  ASSERT_TRUE(report.earned);
  EXPECT_GT(*report.earned, 0) << "the room paid";
  EXPECT_EQ(report.errors, std::vector<std::string>{});
}

TEST(AutoplayTest, TheSameRunPlaysTheSameWay) {
  TempFolder first, second;
  app::RunReport a = Play(first.path().string(), 60);
  app::RunReport b = Play(second.path().string(), 60);
  EXPECT_EQ(a.unlock_times, b.unlock_times);
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.earned, b.earned);
}

}  // namespace
