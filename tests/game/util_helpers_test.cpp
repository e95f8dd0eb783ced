/*
 * Checks the game's text helpers: float parsing, asset paths, and JSON in both directions. The
 * tests of bad input hold a LogCapture open around the calls, so a rejected text has to give both
 * a fallback or empty result and a log entry. Saved is the sample record of the JSON tests: it
 * goes out through ToJson, comes back as a tree through ToObject, and FromJson fills a fresh
 * record from that tree.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/json_fields.h"
#include "framework/log_capture.h"
#include "game/util/asset_path.h"
#include "game/util/json_text.h"
#include "game/util/parse_float.h"

using engine::LogLevel;

namespace {

// Restores the C locale the other tests expect.
class CommaLocale {
 public:
  // setlocale returns null for a locale that is not installed, so the loop tries the names in turn
  // and stops at the first that takes effect. With none of them installed the locale stays as it
  // was.
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
      if (std::setlocale(LC_ALL, name)) return;
    }
  }
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
};

TEST(ParseFloatTest, ReadsADecimalPointWhateverTheLocale) {
  CommaLocale comma;
  const struct {
    const char* text;
    float value;
  } cases[] = {{"1.5", 1.5f}, {" 2 ", 2.0f}, {"-0.25", -0.25f}, {"1e3", 1000.0f}, {"7", 7.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(game::Valuer::ParseFloat(c.text), c.value) << c.text;
}

TEST(ParseFloatTest, ABadTextGivesTheFallbackWithAWarning) {
  LogCapture log;
  for (const char* text : {"1,5", "", "abc", "1.5x"}) {
    EXPECT_FLOAT_EQ(game::Valuer::ParseFloat(text), 0.0f) << text;
    EXPECT_FLOAT_EQ(game::Valuer::ParseFloat(text, -1.0f), -1.0f) << text;
  }
  // Four texts, each parsed once with the default fallback and once with -1, make eight calls with
  // one warning per call.
  EXPECT_EQ(log.Count(LogLevel::Warning), 8u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"'1,5'"}));
}

TEST(AssetPathTest, EachKindHasItsFolderAndExtension) {
  namespace P = game::AssetPath;
  const struct {
    std::string path, expected;
  } cases[] = {
      {P::GetDataTablePath("LevelTable"), "Assets/MainGame/DataTable/LevelTable.txt"},
      {P::GetConfigPath("GameConfig"), "Assets/MainGame/Config/GameConfig.txt"},
      {P::GetLanguagePath("English"), "Assets/MainGame/Language/English.json"},
      {P::GetSoundPath("Coin.wav"), "Assets/MainGame/Audio/Coin.wav"},
      {P::GetTexturePath("Ground.png"), "Assets/MainGame/Textures/Ground.png"},
      {P::GetSpritesPath("Icons/Gem.png"), "Assets/MainGame/Sprites/Icons/Gem.png"},
      {P::GetEntityPath("Effect/MoneyText"), "Assets/MainGame/Entity/Effect/MoneyText.json"},
      {P::GetUIFormPath("GameUIForm"), "Assets/MainGame/UI/UIForms/GameUIForm.json"},
      {P::GetScenePath("Game"), "Assets/MainGame/Scene/Game.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

struct Saved {
  int count = 0;
  engine::Vector3 position{0};
  std::vector<int> ids;
  // One function serves both directions: ToJson reads the fields through the visitor and FromJson
  // assigns them. The order of the calls is the order of the keys in the text.
  void Reflect(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("position", position);
    v.Field("ids", ids);
  }
};

TEST(JsonTextTest, WritesRecordsAndLibraryValuesCompactly) {
  Saved saved{3, {1, 2.5f, 0}, {4, 5}};
  // Floats keep a decimal point even when whole (1.0), while ints are written bare (3).
  EXPECT_EQ(game::Json::ToJson(saved), R"({"count":3,"position":{"x":1.0,"y":2.5,"z":0.0},"ids":[4,5]})");
  std::map<std::string, int> counts{{"a", 1}, {"b", 2}};
  EXPECT_EQ(game::Json::ToJson(counts), R"({"a":1,"b":2})");
  EXPECT_EQ(game::Json::ToJson(std::vector<engine::Vector2>{{1, 2}}), R"([{"x":1.0,"y":2.0}])");
}

TEST(JsonTextTest, ReadsTextBackIntoATreeARecordCanBeFilledFrom) {
  Saved saved{3, {1, 2.5f, 0}, {4, 5}};
  auto tree = game::Json::ToObject(game::Json::ToJson(saved));
  ASSERT_TRUE(tree.has_value());
  Saved back;
  ASSERT_TRUE(engine::FromJson(*tree, back));
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.position, saved.position);
  EXPECT_EQ(back.ids, saved.ids);
}

TEST(JsonTextTest, TextThatIsNotJsonGivesNothingAndAnError) {
  LogCapture log;
  EXPECT_FALSE(game::Json::ToObject("{\"count\": 3,", "LV_2").has_value());
  EXPECT_FALSE(game::Json::ToObject("").has_value());
  // The syntax is valid, but a double ends near 1.8e308, so the number is refused.
  EXPECT_FALSE(game::Json::ToObject("{\"count\": 1e400}").has_value()) << "a number no double holds";
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"LV_2"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
