/*
 * Feeds tab-separated name and value rows to a ConfigManager, as files or as plain text, and asks
 * for them by type. ReadData() only queues a file; config.Update() reads it and raises the event,
 * and events.Update() brings it to the fixture's handlers, which count it. ParseText() skips files
 * and events. A value's kind is checked when a getter asks for it, so a wrong kind shows up as a
 * warning and a default, not as a failed load.
 */
#include "framework/config_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/asset_registry.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace framework;
using engine::LogLevel;

namespace {

// Cell 0 is empty, then come name, description and value; the lines starting with # are no values,
// so six remain. The quotes round 800,900,1000 are not part of the value. The final line end lets
// a test append a further row.
constexpr const char* kGameConfig =
    "#\tGameConfig\r\n"
    "#\tName\tDescription\tValue\r\n"
    "\tDEFAULT_COINS\tstarting money\t150\r\n"
    "\tOfflineFactor\t\t0.5\r\n"
    "\tShowTips\t\tTRUE\r\n"
    "\tExpLevels\t\t\"800,900,1000\"\r\n"
    "\tQueueSpacing\t\t1.5,-2\r\n"
    "\tQueueGrid\t\t3,4\r\n";

class ConfigManagerTest : public ::testing::Test {
 protected:
  ConfigManagerTest() {
    assets.SetRoot(content.path());
    events.Subscribe<ConfigLoadedEventArgs>([this](const void*, const ConfigLoadedEventArgs& e) {
      if (e.userData.Is(this)) ++loaded;
    });
    events.Subscribe<ConfigLoadFailedEventArgs>([this](const void*, const ConfigLoadFailedEventArgs& e) {
      if (e.userData.Is(this)) ++failed;
    });
  }
  // The config goes first: in the other order the event it raises would wait for the next frame
  // and the counters would still be 0.
  void Frame() {
    config.Update();
    events.Update();
  }

  TempFolder content;
  engine::AssetRegistry assets;
  EventPool events;
  // Built from assets and events, so it has to be declared after them to start later and be
  // destroyed earlier.
  ConfigManager config{assets, events};
  int loaded = 0;
  int failed = 0;
};

TEST_F(ConfigManagerTest, ReadsTheFileOnALaterUpdateAndAnswersTypedValues) {
  content.Write("Config/GameConfig.txt", kGameConfig);
  config.ReadData("Assets/MainGame/Config/GameConfig.txt", this);
  EXPECT_FALSE(config.HasConfig("DEFAULT_COINS"));
  Frame();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(config.Count(), 6u);
  EXPECT_EQ(config.GetInt("DEFAULT_COINS"), 150);
  EXPECT_FLOAT_EQ(config.GetFloat("OfflineFactor"), 0.5f);
  EXPECT_FLOAT_EQ(config.GetFloat("DEFAULT_COINS"), 150.0f);
  EXPECT_TRUE(config.GetBool("ShowTips"));
  EXPECT_EQ(config.GetString("ExpLevels"), "800,900,1000");
  EXPECT_EQ(config.GetVector2("QueueSpacing"), engine::Vector2(1.5f, -2));
  EXPECT_EQ(config.GetVector2Int("QueueGrid"), engine::Vector2Int(3, 4));
}

TEST_F(ConfigManagerTest, MissingNamesGiveTheDefault) {
  ASSERT_TRUE(config.ParseText(kGameConfig));
  LogCapture log;
  EXPECT_EQ(config.GetInt("Exp_PutPeople"), 0);
  EXPECT_EQ(config.GetInt("Exp_PutPeople", 1), 1);
  EXPECT_EQ(config.GetFloat("Nope"), 0.0f);
  EXPECT_FALSE(config.GetBool("Nope"));
  EXPECT_EQ(config.GetString("Nope"), "");
  EXPECT_EQ(config.GetString("Nope", "0,1"), "0,1");
  EXPECT_EQ(config.GetVector2("Nope"), engine::Vector2(0, 0));
  EXPECT_EQ(config.GetVector2Int("Nope", {2, 5}), engine::Vector2Int(2, 5));
  EXPECT_TRUE(log.lines.empty()) << "asking for a missing name is normal";
}

TEST_F(ConfigManagerTest, ValuesOfTheWrongKindGiveTheDefaultWithAWarning) {
  ASSERT_TRUE(config.ParseText(kGameConfig));
  LogCapture log;
  // 0.5 has a fraction and is not rounded, so the default 7 comes back, although the whole number
  // 150 can be read as a float.
  EXPECT_EQ(config.GetInt("OfflineFactor", 7), 7);
  EXPECT_EQ(config.GetVector2Int("QueueSpacing", {1, 1}), engine::Vector2Int(1, 1));
  EXPECT_EQ(config.GetVector2("DEFAULT_COINS"), engine::Vector2(0, 0)) << "one part is too few";
  EXPECT_FALSE(config.GetBool("DEFAULT_COINS"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"OfflineFactor", "0.5", "int"}));
}

TEST_F(ConfigManagerTest, InfinityAndNaNAreNoNumbersOfTheConfig) {
  ASSERT_TRUE(config.ParseText("\tSpeed\t\tinf\n\tDelay\t\tnan\n\tSpacing\t\t1,-inf\n", "GameConfig.txt"));
  LogCapture log;
  EXPECT_EQ(config.GetFloat("Speed", 2), 2);
  EXPECT_EQ(config.GetFloat("Delay", 1), 1);
  EXPECT_EQ(config.GetVector2("Spacing", {1, 1}), engine::Vector2(1, 1));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"Speed", "inf", "GameConfig.txt"}));
}

TEST_F(ConfigManagerTest, BadRowsStopTheFileAndNoLoadedEventComes) {
  const struct {
    const char* why;
    // Put after the good rows and before After, so one read shows both what stays and what is not
    // reached.
    const char* row;
  } cases[] = {
      {"no value cell", "\tLonely\tdescription"}, {"empty name", "\t\t\t5"}, {"name twice", "\tDEFAULT_COINS\t\t1"}};
  for (const auto& c : cases) {
    LogCapture log;
    TempFolder folder;
    engine::AssetRegistry localAssets;
    localAssets.SetRoot(folder.path());
    // A manager for each case starts without names from the case before. It shares the fixture's
    // event pool, so the fixture's counters see its events, but Frame() does not update it.
    ConfigManager local(localAssets, events);
    folder.Write("Config/GameConfig.txt", std::string(kGameConfig) + c.row + "\n\tAfter\t\t1\n");
    loaded = failed = 0;
    local.ReadData("Assets/MainGame/Config/GameConfig.txt", this);
    local.Update();
    events.Update();
    EXPECT_EQ(loaded, 0) << c.why;
    EXPECT_EQ(failed, 1) << c.why;
    EXPECT_TRUE(local.HasConfig("QueueGrid")) << c.why;
    EXPECT_FALSE(local.HasConfig("After")) << c.why;
    EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("Can not parse config row string '") + c.row + "'.")) << c.why;
  }
}

TEST_F(ConfigManagerTest, MissingFileFailsWithAnError) {
  LogCapture log;
  config.ReadData("Assets/MainGame/Config/Nothing.txt", this);
  Frame();
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Can not load config", "Nothing.txt"}));
}

TEST_F(ConfigManagerTest, AddAndRemove) {
  LogCapture log;
  EXPECT_TRUE(config.AddConfig("DEFAULT_DIAMOND", "5"));
  EXPECT_FALSE(config.AddConfig("DEFAULT_DIAMOND", "6"));
  EXPECT_FALSE(config.AddConfig("", "6"));
  // The refused second add leaves the first value in place.
  EXPECT_EQ(config.GetInt("DEFAULT_DIAMOND"), 5);
  EXPECT_TRUE(config.RemoveConfig("DEFAULT_DIAMOND"));
  EXPECT_FALSE(config.HasConfig("DEFAULT_DIAMOND"));
}

}  // namespace
