// The game is played headless in a child process and killed at random moments and around its
// exit save, then started again on the same folder. Every restart must find both stores intact,
// start without an error line, and show no less progress than the last run that ended normally.
// ARENA_KILL_ROUNDS sets how many kills a run makes (a longer run is in the README).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "arena_child.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game_test::ArenaChild;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRounds = 20;
constexpr unsigned kKillSeed = 14;
constexpr const char* kLevelOneRecord = "LV_1";
// Long enough that a kill at a random moment always finds the game still playing.
constexpr const char* kEndlessSeconds = "100000";
// Short runs whose end, and so their exit save, the kill aims at.
constexpr int kShortRunSeconds = 300;

int KillRounds() {
  const char* text = std::getenv("ARENA_KILL_ROUNDS");
  if (!text) return kDefaultRounds;
  const int rounds = std::atoi(text);
  return rounds > 0 ? rounds : kDefaultRounds;
}

// What `PRAGMA integrity_check` says of the database file, or why it could not be asked.
std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "can not open";
  }
  std::string result;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (!result.empty()) result += "; ";
      result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
  } else {
    result = sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

std::string LevelRecord(const fs::path& save) {
  framework::SettingsStore store(save);
  return store.GetString(kLevelOneRecord);
}

std::set<std::string> Unlocked(const nlohmann::json& report) {
  std::set<std::string> names;
  for (const auto& name : report.value("unlocked", nlohmann::json::array())) names.insert(name.get<std::string>());
  return names;
}

class KillDuringSaveTest : public ::testing::Test {
 protected:
  std::vector<std::string> Play(const std::string& seconds, int seed) const {
    return {"--headless",         "--autoplay", "--seconds",   seconds,       "--seed",
            std::to_string(seed), "--save-dir", save.string(), "--log-level", "none"};
  }

  // Starts the game at the menu for a moment, a run that ends normally; its report.
  nlohmann::json Restart(int round) const {
    const fs::path report = folder.path() / ("restart-" + std::to_string(round) + ".json");
    ArenaChild child({"--headless", "--seconds", "1", "--save-dir", save.string(), "--report", report.string(),
                      "--log-level", "warning"});
    EXPECT_EQ(child.Finish(), 0) << "round " << round << (child.hung() ? ": the restart hung" : ": the restart failed");
    return game_test::ReadReport(report);
  }

  TempFolder folder;
  fs::path save = folder.path() / "save";
};

TEST_F(KillDuringSaveTest, ARestartNeverFindsLessThanTheLastCompletedSave) {
  // A first normal run saves some progress and tells how long a short run takes here.
  const auto start = Clock::now();
  ArenaChild first(Play(std::to_string(kShortRunSeconds), 1));
  ASSERT_EQ(first.Finish(), 0);
  const auto shortRun = Clock::now() - start;

  nlohmann::json last = Restart(0);
  ASSERT_TRUE(last.is_object());
  ASSERT_FALSE(Unlocked(last).empty()) << "the first run unlocked nothing to lose";
  std::string lastRecord = LevelRecord(save);
  ASSERT_FALSE(lastRecord.empty());

  std::mt19937 random(kKillSeed);
  const int rounds = KillRounds();
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool aimAtExit = round % 2 == 0;
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(shortRun);
    if (aimAtExit) {
      // Around the moment a short run quits: sometimes before, in or after its exit save.
      std::uniform_real_distribution<double> around(0.8, 1.2);
      ArenaChild child(Play(std::to_string(kShortRunSeconds), round + 1));
      ASSERT_TRUE(child.started());
      std::this_thread::sleep_for(wait * around(random));
      child.Kill();
    } else {
      std::uniform_real_distribution<double> anyMoment(0.0, 4.0);
      ArenaChild child(Play(kEndlessSeconds, round + 1));
      ASSERT_TRUE(child.started());
      std::this_thread::sleep_for(wait * anyMoment(random));
      EXPECT_TRUE(child.Kill()) << "an endless run is still playing when killed";
    }

    for (const char* store : {"settings.db", "analytics.db"}) {
      EXPECT_EQ(IntegrityCheck(save / store), "ok") << store;
    }
    const std::string record = LevelRecord(save);
    nlohmann::json now = Restart(round);
    ASSERT_TRUE(now.is_object());
    EXPECT_EQ(now["errors"], nlohmann::json::array());

    const std::set<std::string> before = Unlocked(last);
    const std::set<std::string> after = Unlocked(now);
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()))
        << "unlocked before: " << last["unlocked"] << ", after: " << now["unlocked"];
    EXPECT_GE(now.value("exp_level", 0), last.value("exp_level", 0));
    EXPECT_GE(now.value("level", 0), last.value("level", 0));
    // Money falls only by paying into a zone, and the level record saves both the money and
    // what a zone still asks; while the record stands as the last completed save left it, the
    // money the game starts with is that save's.
    if (record == lastRecord) {
      EXPECT_EQ(now["money"], last["money"]);
    }
    last = now;
    lastRecord = LevelRecord(save);
  }
}

}  // namespace
