#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_host.h"
#include "app/input_script.h"
#include "engine/world.h"
#include "framework/temp_folder.h"

namespace {

// A scripted player does what a person would: agrees to the first launch's privacy terms and
// presses play, taps the level to start, walks into the first price zone, the one the guide
// points at, and stands there until the facility is bought with the starting money.
TEST(ScriptScenarioTest, AScriptedWalkBuysTheFirstFacility) {
  TempFolder save;
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Warning;
  app::InputScriptParse script = app::ParseInputScript(
      "{\"at\": 0.4, \"click\": \"AGREE\"}\n"
      "{\"at\": 0.7, \"click\": \"PLAY\"}\n"
      "{\"at\": 1.8, \"tap\": [0.5, 0.6]}\n"
      "{\"at\": 2.5, \"walk_to\": \"BusStop_1\"}\n");
  ASSERT_TRUE(script.steps) << script.error;
  app::GameHost host(options);
  host.SetScript(*script.steps);
  while (host.world().time().unscaledTime < 12) host.Frame(1.0f / 30);
  app::RunReport report = host.Report();
  EXPECT_EQ(report.procedure, "GameProcedure");
  EXPECT_NE(std::find(report.unlocked.begin(), report.unlocked.end(), "BusStop_1"), report.unlocked.end());
  EXPECT_EQ(report.money, 0) << "the stop cost the whole starting money";
  EXPECT_EQ(report.errors, std::vector<std::string>{});
}

}  // namespace
