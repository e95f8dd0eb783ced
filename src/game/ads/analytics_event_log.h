#pragma once
// AnalyticsEventLog: the local analytics SDK. Each event becomes a row of an SQLite database,
// "analytics.db" in the given folder (the settings store's), with its name, its parameters as a
// JSON object and the UTC time it was sent ("2026-12-18T00:10:05.250Z"), so runs can be
// read back and counted afterwards. The file is opened at the first event; if it cannot be
// used (unreadable, or holding another program's tables, which it never writes into) the failure
// is logged once and events from then on only reach the log. It sends nothing
// anywhere and never deletes old events. Safe to call from any thread.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/analytics_sdk.h"
#include "game/util/game_clock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace game {

struct AnalyticsEventRecord {
  std::string name;
  std::string parameters;  // JSON object text
  std::string time;        // UTC, ISO 8601
};

class AnalyticsEventLog final : public AnalyticsSdk {
 public:
  static constexpr std::string_view kFileName = "analytics.db";

  AnalyticsEventLog(std::filesystem::path folder, GameClock clock = GameClock());
  ~AnalyticsEventLog() override;
  AnalyticsEventLog(const AnalyticsEventLog&) = delete;
  AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

  void Build(const AnalyticsOptions& options, std::string_view key) override;
  void LogEvent(std::string_view name, const AnalyticsParams& params) override;

  std::filesystem::path path() const { return folder_ / kFileName; }
  // Every event in the file, oldest first; empty when there is no file yet.
  std::vector<AnalyticsEventRecord> ReadEvents() const;

  static std::string TimeText(GameClock::TimePoint utc);

 private:
  bool Open();
  void CloseFile();

  std::filesystem::path folder_;
  GameClock clock_;
  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  bool failed_ = false;
};

}  // namespace game
