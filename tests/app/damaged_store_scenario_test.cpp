// The settings store and the analytics log found damaged at start: empty, cut short, random
// bytes, another program's database, a folder in the file's place. The game starts every time,
// says so in one line naming the file, keeps a damaged settings store aside, and keeps money and
// gems whenever the settings themselves were readable.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "arena_child.h"
#include "framework/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game_test::ArenaChild;

constexpr const char* kSettings = "settings.db";
constexpr const char* kAnalytics = "analytics.db";
constexpr const char* kKeptAside = "settings.db.damaged-";
constexpr unsigned kNoiseSeed = 7;
constexpr std::size_t kNoiseBytes = 16384;

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Empty(const fs::path& file) { WriteBytes(file, ""); }

void CutShort(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

void Noise(const fs::path& file) {
  std::mt19937 random(kNoiseSeed);
  std::string bytes(kNoiseBytes, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(file, bytes);
}

// A sound database of some other program, with tables of its own.
void ForeignDatabase(const fs::path& file) {
  fs::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE contacts(name TEXT, phone TEXT);"
                         "INSERT INTO contacts VALUES('Ann', '555-0100');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

void FolderInPlace(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}

struct Damage {
  const char* name;
  const char* store;
  std::function<void(const fs::path&)> damage;
  // Whether the game must say the file could not be used: an empty file is a fresh database.
  bool reported;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
 protected:
  // One played folder and one fresh start, shared by every case.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    ArenaChild play(
        {"--headless", "--autoplay", "--seconds", "60", "--save-dir", Played().string(), "--log-level", "none"});
    ASSERT_EQ(play.Finish(), 0);
    played_ = new nlohmann::json(Start(Played(), "played"));
    fresh_ = new nlohmann::json(Start(folder_->path() / "fresh", "fresh"));
  }
  static void TearDownTestSuite() {
    delete played_;
    delete fresh_;
    delete folder_;
  }

  static fs::path Played() { return folder_->path() / "played"; }

  // Starts the game on `save` to the menu and back; the run's report.
  static nlohmann::json Start(const fs::path& save, const std::string& name) {
    const fs::path report = folder_->path() / (name + ".json");
    ArenaChild child({"--headless", "--seconds", "1", "--save-dir", save.string(), "--report", report.string(),
                      "--log-level", "warning"});
    const std::optional<int> code = child.Finish();
    EXPECT_FALSE(child.hung()) << name << " hung";
    EXPECT_EQ(code, 0) << name << " did not start and end normally";
    return game_test::ReadReport(report);
  }

  static TempFolder* folder_;
  static nlohmann::json* played_;
  static nlohmann::json* fresh_;
};

TempFolder* DamagedStoreTest::folder_ = nullptr;
nlohmann::json* DamagedStoreTest::played_ = nullptr;
nlohmann::json* DamagedStoreTest::fresh_ = nullptr;

TEST_P(DamagedStoreTest, TheGameStartsAndSaysWhichFile) {
  const Damage& damage = GetParam();
  ASSERT_TRUE(played_->is_object());
  ASSERT_TRUE(fresh_->is_object());
  ASSERT_NE((*played_)["unlocked"], (*fresh_)["unlocked"]) << "the played folder has progress to keep";
  const fs::path save = folder_->path() / damage.name;
  fs::copy(Played(), save, fs::copy_options::recursive);
  const fs::path file = save / damage.store;
  damage.damage(file);
  const bool folderInPlace = fs::is_directory(file);
  const std::string damagedBytes = folderInPlace ? std::string() : ReadBytes(file);

  const nlohmann::json report = Start(save, damage.name);
  ASSERT_TRUE(report.is_object());

  const nlohmann::json& errors = report["errors"];
  ASSERT_EQ(errors.size(), damage.reported ? 1u : 0u) << errors;
  if (damage.reported) {
    EXPECT_NE(errors[0].get<std::string>().find(file.string()), std::string::npos) << errors[0];
  }

  // Damaged settings can not give back what they held; an empty file is a fresh store.
  const bool settingsLost = damage.store == std::string(kSettings);
  const nlohmann::json& expected = settingsLost ? *fresh_ : *played_;
  EXPECT_EQ(report["money"], expected["money"]);
  EXPECT_EQ(report["gems"], expected["gems"]);
  EXPECT_EQ(report["unlocked"], expected["unlocked"]);

  if (!settingsLost && damage.reported && !folderInPlace) {
    EXPECT_EQ(ReadBytes(file), damagedBytes) << "the log never writes into a file it can not use";
  }
  if (settingsLost && damage.reported) {
    int kept = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(save)) {
      if (entry.path().filename().string().rfind(kKeptAside, 0) != 0) continue;
      ++kept;
      EXPECT_EQ(entry.is_directory(), folderInPlace) << "what was there is kept as it was";
    }
    EXPECT_EQ(kept, 1) << "the damaged store is kept aside once";
    EXPECT_TRUE(fs::is_regular_file(file)) << "a new store took its place";
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreTest,
                         ::testing::Values(Damage{"SettingsEmpty", kSettings, Empty, false},
                                           Damage{"SettingsCutShort", kSettings, CutShort, true},
                                           Damage{"SettingsRandomBytes", kSettings, Noise, true},
                                           Damage{"SettingsOfAnotherProgram", kSettings, ForeignDatabase, true},
                                           Damage{"SettingsFolderInPlace", kSettings, FolderInPlace, true},
                                           Damage{"AnalyticsEmpty", kAnalytics, Empty, false},
                                           Damage{"AnalyticsCutShort", kAnalytics, CutShort, true},
                                           Damage{"AnalyticsRandomBytes", kAnalytics, Noise, true},
                                           Damage{"AnalyticsOfAnotherProgram", kAnalytics, ForeignDatabase, true},
                                           Damage{"AnalyticsFolderInPlace", kAnalytics, FolderInPlace, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
