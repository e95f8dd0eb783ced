/*
 * Appends events to an SQLite table through one long-lived connection and one prepared insert, and
 * falls back to the text log when that fails. LogEvent formats its values, takes the mutex and
 * calls Open, which does the whole set up on first use and afterwards only reports whether the
 * file is usable. db_, insert_ and failed_ belong to that mutex. ReadEvents opens a read-only
 * connection of its own and so needs none of them.
 */
#include "game/ads/analytics_event_log.h"

#include <sqlite3.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "framework/private_files.h"

namespace game {

namespace {

// SQLite fills in an INTEGER PRIMARY KEY that the insert leaves out, and ReadEvents sorts by it.
// IF NOT EXISTS lets a later run go on with the same file.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events ("
    "id INTEGER PRIMARY KEY, name TEXT NOT NULL, parameters TEXT NOT NULL, time TEXT NOT NULL)";

// The map hands over its keys sorted, so equal parameters give equal text, such as
// {"a":"1","b":"2"}. Starting from an explicit object makes an event without parameters {} and not
// null.
std::string ParametersText(const AnalyticsParams& params) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) object[key] = value;
  // Replacement characters instead of a throw: a parameter with broken UTF-8 must not lose the event.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Tables besides the event log's own mean the file belongs to another program; the log never
// writes into it.
constexpr const char* kForeignTables =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name <> 'events' AND name NOT LIKE 'sqlite\\_%' "
    "ESCAPE '\\'";

// A file that can not be read at all is not judged here: the set up after it says why.
bool HoldsForeignTables(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  // The underscore is escaped because LIKE takes a bare one for any character: a foreign table
  // called "sqlitedata" would then pass for one of SQLite's own and go unnoticed.
  bool foreign = sqlite3_prepare_v2(db, kForeignTables, -1, &statement, nullptr) == SQLITE_OK &&
                 sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0;
  sqlite3_finalize(statement);
  return foreign;
}

// Copies the text, as SQLite's pointer is good only until the statement steps again or is
// finalized. A NULL column becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path folder, GameClock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

AnalyticsEventLog::~AnalyticsEventLog() { CloseFile(); }

std::string AnalyticsEventLog::TimeText(GameClock::TimePoint utc) {
  using namespace std::chrono;
  // floor goes towards the earlier time, so 05.2509 seconds becomes 05.250, and a time before 1970
  // still gets the right day with a time of day that is not negative.
  auto millis = floor<milliseconds>(utc);
  auto day = floor<days>(millis);
  year_month_day date(day);
  hh_mm_ss time(millis - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return text;
}

// Only writes the settings to the log. Nothing is stored and the file is not opened, so LogEvent
// does not depend on this having run.
void AnalyticsEventLog::Build(const AnalyticsOptions& options, std::string_view key) {
  engine::Log::Info(
      "Analytics: built with key '{0}', crash reporting {1}, log level {2}, messaging {3}, performance metrics {4}, "
      "app version '{5}'; events go to '{6}'.",
      key, options.crashReporting, options.logLevel, options.messaging, options.performanceMetrics, options.appVersion,
      path().string());
}

void AnalyticsEventLog::LogEvent(std::string_view name, const AnalyticsParams& params) {
  // Both texts are made before the lock to keep it short. Two threads may therefore insert in the
  // opposite order to their times: the row id gives the order of writing, not of sending.
  std::string parameters = ParametersText(params);
  std::string time = TimeText(clock_.UtcNow());
  std::lock_guard lock(mutex_);
  if (Open()) {
    // The statement is reused, and SQLite refuses new bindings on one that has been stepped until
    // it is reset.
    sqlite3_reset(insert_);
    // The explicit length is needed because a string_view may lack a terminator. SQLITE_TRANSIENT
    // makes SQLite copy the bytes, since the bindings stay on the statement after these locals are
    // gone.
    sqlite3_bind_text(insert_, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, parameters.data(), static_cast<int>(parameters.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, time.data(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert_) == SQLITE_DONE) return;
    engine::Log::Error("Analytics: can not write event '{0}' to '{1}': {2}", name, path().string(),
                       sqlite3_errmsg(db_));
  }
  engine::Log::Info("Analytics event '{0}' {1} at {2}", name, parameters, time);
}

// Call with mutex_ held. A non-null db_ on entry means the set up was completed, because the
// failure path closes the file again; failed_ then stops further attempts for the life of this
// object.
bool AnalyticsEventLog::Open() {
  if (db_) return true;
  if (failed_) return false;
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the file below fails
  // and gets reported.
  framework::CreatePrivateFolder(folder_, ec);
  framework::MakePrivateDatabase(path());
  std::string file = path().string();
  const char* step = "open";
  // SQLite usually hands back a connection even when opening fails. It carries the error message
  // and still has to be closed.
  bool opened = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  std::string problem;
  if (opened) {
    // Waits up to 250 ms for another connection's lock before giving up, so an event can hold up
    // its caller that long.
    sqlite3_busy_timeout(db_, 250);
    step = "set up";
    // Has to come before the journal mode and the table are set, as both of those write to the
    // file.
    if (HoldsForeignTables(db_)) {
      opened = false;
      problem = "it holds the tables of another program";
    }
  }
  if (opened) {
    // Events are a log, not progress: losing the last few to a power cut is acceptable, a sync per event is not.
    opened = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) ==
                 SQLITE_OK &&
             sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (opened) {
    step = "prepare";
    opened = sqlite3_prepare_v2(db_, "INSERT INTO events (name, parameters, time) VALUES (?1, ?2, ?3)", -1, &insert_,
                                nullptr) == SQLITE_OK;
  }
  if (!opened) {
    // Read before CloseFile, because the message belongs to the connection. A null db_ means
    // SQLite could not even allocate one.
    if (problem.empty()) problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
    engine::Log::Error("Analytics: can not {0} the event log '{1}': {2}; events are only logged from now on.", step,
                       file, problem);
    CloseFile();
    failed_ = true;
  }
  return opened;
}

// The statement goes first, since sqlite3_close refuses a connection that still has one. Both
// calls accept null, so this may run after a failed Open and again from the destructor.
void AnalyticsEventLog::CloseFile() {
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

std::vector<AnalyticsEventRecord> AnalyticsEventLog::ReadEvents() const {
  std::vector<AnalyticsEventRecord> events;
  std::error_code ec;
  // Having no file yet is normal, whereas the read-only open below would report it as an error.
  if (!std::filesystem::exists(path(), ec)) return events;
  sqlite3* reader = nullptr;
  sqlite3_stmt* select = nullptr;
  std::string file = path().string();
  if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(reader, "SELECT name, parameters, time FROM events ORDER BY id", -1, &select, nullptr) ==
          SQLITE_OK) {
    while (sqlite3_step(select) == SQLITE_ROW) {
      events.push_back({ColumnText(select, 0), ColumnText(select, 1), ColumnText(select, 2)});
    }
  } else {
    engine::Log::Error("Analytics: can not read the event log '{0}': {1}", file,
                       reader ? sqlite3_errmsg(reader) : "out of memory");
  }
  sqlite3_finalize(select);
  sqlite3_close(reader);
  return events;
}

}  // namespace game
