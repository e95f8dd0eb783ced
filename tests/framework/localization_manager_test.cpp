/*
 * Drives the localization manager with dictionary files in a temporary folder. File tests call
 * ReadDictionary, then the manager's Update, then the event pool's Update, and look at the
 * counters after all three, since the outcome is reported as a loaded or failed event. Other
 * checks add, parse and remove texts directly.
 */
#include "framework/localization_manager.h"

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

class LocalizationManagerTest : public ::testing::Test {
 protected:
  LocalizationManagerTest() {
    assets.SetRoot(content.path());
    events.Subscribe<DictionaryLoadedEventArgs>([this](const void*, const DictionaryLoadedEventArgs& e) {
      // The manager passes back the user data given to ReadDictionary, so this counts just the
      // loads the fixture asked for.
      if (e.userData.Is(this)) ++loaded;
    });
    events.Subscribe<DictionaryLoadFailedEventArgs>([this](const void*, const DictionaryLoadFailedEventArgs& e) {
      if (e.userData.Is(this)) ++failed;
    });
  }
  void Read(const std::string& json) {
    content.Write("Language/English.json", json);
    // Each call rewrites the same path, so the registry is emptied first to have the new text read
    // and not one held from an earlier call.
    assets.Clear();
    localization.ReadDictionary("Assets/MainGame/Language/English.json", this);
    localization.Update();
    events.Update();
  }

  TempFolder content;
  engine::AssetRegistry assets;
  EventPool events;
  // Declared after assets and events because it is constructed from them; members are built in
  // declaration order and destroyed in reverse.
  LocalizationManager localization{assets, events};
  int loaded = 0;
  int failed = 0;
};

TEST_F(LocalizationManagerTest, ReadsADictionaryAndLooksKeysUp) {
  Read(R"({"MENU_PLAY": "Play", "LEVEL": "Level {0}", "CN": "\u5f00\u59cb"})");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(localization.dictionaryCount(), 3u);
  EXPECT_EQ(localization.GetString("MENU_PLAY"), "Play");
  // The raw literal leaves the two escapes for the JSON parser to decode. Each character becomes
  // three bytes of UTF-8, six in all.
  EXPECT_EQ(localization.GetString("CN"), "\xE5\xBC\x80\xE5\xA7\x8B");
  EXPECT_TRUE(localization.HasRawString("LEVEL"));
  EXPECT_FALSE(localization.HasRawString("MISSING"));
  EXPECT_EQ(localization.GetString("MISSING"), "MISSING") << "a missing key reads as itself";
}

TEST_F(LocalizationManagerTest, TextThatIsNotAnObjectOfTextsFailsAndAddsNothing) {
  // Several cases start with a good entry for A before the faulty part. A count of 0 afterwards
  // shows that a dictionary is taken whole or not at all.
  const char* cases[] = {"",
                         "not json",
                         "[\"a\", \"b\"]",
                         "\"just a text\"",
                         R"({"A": "ok", "B": 5})",
                         R"({"A": "ok", "B": {"nested": "x"}})",
                         R"({"A": "unterminated)"};
  for (const char* text : cases) {
    // Made anew for each case, so an error logged for an earlier text can't satisfy the check
    // below.
    LogCapture log;
    loaded = failed = 0;
    localization.RemoveAllRawStrings();
    Read(text);
    EXPECT_EQ(loaded, 0) << text;
    EXPECT_EQ(failed, 1) << text;
    EXPECT_EQ(localization.dictionaryCount(), 0u) << text;
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Can not parse dictionary", "English.json"})) << text;
  }
}

TEST_F(LocalizationManagerTest, MissingDictionaryFails) {
  LogCapture log;
  // Runs the steps by hand, because Read would write a file first.
  localization.ReadDictionary("Assets/MainGame/Language/Klingon.json", this);
  localization.Update();
  events.Update();
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(failed, 1);
}

TEST_F(LocalizationManagerTest, RawStringsAndLanguage) {
  EXPECT_EQ(localization.language(), "English");
  localization.SetLanguage("ChineseSimplified");
  EXPECT_EQ(localization.language(), "ChineseSimplified");
  EXPECT_TRUE(localization.AddRawString("OK", "Okay"));
  EXPECT_FALSE(localization.AddRawString("OK", "Fine")) << "the first text stays";
  EXPECT_EQ(localization.GetString("OK"), "Okay");
  ASSERT_TRUE(localization.ParseDictionary(R"({"OK": "Sure", "NO": "Nope"})"));
  EXPECT_EQ(localization.GetString("OK"), "Sure") << "a loaded dictionary replaces older entries";
  EXPECT_TRUE(localization.RemoveRawString("NO"));
  EXPECT_FALSE(localization.RemoveRawString("NO"));
}

}  // namespace
