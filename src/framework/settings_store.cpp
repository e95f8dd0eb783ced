/*
 * Keeps settings as text in a map and copies the changed ones to an SQLite table on demand. Open
 * runs TryOpen, which checks the file, prepares the two write statements and loads the rows; if
 * that fails, the file is moved aside and TryOpen runs once more on a new one. Getters read the
 * map alone; setters and removals also note the key in changed_, which Save turns into upserts and
 * deletes inside one transaction. A null db_ means memory only: reads and writes go on, and Save
 * returns false.
 */
#include "framework/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/log.h"
#include "framework/private_files.h"
#include "framework/text_values.h"

namespace framework {

namespace {

// Marks the file as ours ("ARNA"), so that another program's database is never taken for an
// empty store.
constexpr int kApplicationId = 0x41524E41;
// Kept in the file's user_version. CheckSchema refuses any other number and Open then moves the
// file aside, so raising this without a migration makes players start from defaults.
constexpr int kSchemaVersion = 1;

// SQLite leaves the handle null when it has no memory to allocate one.
std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a query that yields one integer or one text in its first row.
bool QueryFirst(sqlite3* db, const char* sql, std::string& text, std::string& reason) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    reason = Message(db);
    return false;
  }
  int rc = sqlite3_step(statement);
  // A query without rows succeeds too and yields an empty text.
  bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (rc == SQLITE_ROW) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // SQL NULL comes back as a null pointer, which must not reach std::string.
    text = chars ? chars : "";
  } else {
    text.clear();
  }
  if (!ok) reason = Message(db);
  sqlite3_finalize(statement);
  return ok;
}

// Looks at the latest call on this connection, so ask before making another call or closing it.
bool IsBusy(sqlite3* db) {
  int code = sqlite3_errcode(db);
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// UTC time to the second, 15 characters. Two calls within a second give the same text, which is
// why MoveAside also counts.
std::string TimestampSuffix() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return buffer;
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& folder) { Open(folder); }

SettingsStore::~SettingsStore() { CloseFile(); }

std::filesystem::path SettingsStore::DefaultFolder() {
  // The base directory rules ask to ignore a relative XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "arena-idle";
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "arena-idle";
  engine::Log::Warning("Neither XDG_DATA_HOME nor HOME is set; settings are kept in './arena-idle'.");
  return "arena-idle";
}

bool SettingsStore::Open(const std::filesystem::path& folder) {
  // Changes not yet saved to the earlier file are dropped here, not written.
  CloseFile();
  values_.clear();
  changed_.clear();
  reported_.clear();
  std::filesystem::path dir = folder.empty() ? DefaultFolder() : folder;
  path_ = dir / kFileName;
  std::error_code ec;
  CreatePrivateFolder(dir, ec);
  if (ec) {
    engine::Log::Error("Can not create the settings folder '{0}' ({1}); settings will not be saved.", dir.string(),
                       ec.message());
    return false;
  }
  std::string reason;
  if (TryOpen(reason)) return true;
  // A file another program holds locked is not damaged: leave it alone for the next launch.
  bool busy = db_ && IsBusy(db_);
  // The busy test above needs the open handle, so closing comes after it. The file must be closed
  // before it is renamed, and Load may have read some rows before it failed, so the values go as
  // well.
  CloseFile();
  values_.clear();
  if (busy) {
    engine::Log::Error("Settings store '{0}' is locked by another program ({1}); settings will not be saved.",
                       path_.string(), reason);
    return false;
  }
  std::filesystem::path movedTo;
  std::string moveReason;
  if (!MoveAside(movedTo, moveReason)) {
    engine::Log::Error("Settings store '{0}' can not be used ({1}) nor moved aside ({2}); settings will not be saved.",
                       path_.string(), reason, moveReason);
    return false;
  }
  engine::Log::Error("Settings store '{0}' can not be used ({1}); moved it aside to '{2}' and starting from defaults.",
                     path_.string(), reason, movedTo.string());
  if (TryOpen(reason)) return true;
  CloseFile();
  values_.clear();
  engine::Log::Error("Can not create settings store '{0}' ({1}); settings will not be saved.", path_.string(), reason);
  return false;
}

// On failure db_ and the statements stay as they are, so that Open can still ask for the error
// code; the caller must then call CloseFile.
bool SettingsStore::TryOpen(std::string& reason) {
  MakePrivateDatabase(path_);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    reason = Message(db_);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to 250 ms for another connection's lock before a call fails as busy.
  sqlite3_busy_timeout(db_, 250);
  std::string result;
  // SQLite opens files lazily, so a file that is no database passes the open above and is first
  // found out here.
  if (!QueryFirst(db_, "PRAGMA quick_check", result, reason)) return false;
  if (result != "ok") {
    reason = "integrity check failed: " + result;
    return false;
  }
  // Comes before the journal mode is set, because that mode is stored in the file and a foreign
  // database should not be altered.
  if (!CheckSchema(reason)) return false;
  // Write-ahead logging makes each save one append to the log: a kill at any point leaves
  // either the old or the new save. NORMAL syncs at checkpoints only; a power loss may cost the
  // last save but never the file.
  std::string mode;
  if (!QueryFirst(db_, "PRAGMA journal_mode=WAL", mode, reason)) return false;
  if (mode != "wal") {
    engine::Log::Warning("Settings store '{0}' runs with the '{1}' journal instead of write-ahead logging.",
                         path_.string(), mode);
  }
  if (!Exec("PRAGMA synchronous=NORMAL", reason)) return false;
  // Prepared after CheckSchema because both need the settings table to exist. The upsert covers
  // new and known keys alike, so WriteChanges need not know which keys the file already has.
  if (sqlite3_prepare_v3(db_,
                         "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) !=
          SQLITE_OK) {
    reason = Message(db_);
    return false;
  }
  return Load(reason);
}

bool SettingsStore::CheckSchema(std::string& reason) {
  std::string applicationId;
  std::string version;
  std::string tables;
  if (!QueryFirst(db_, "PRAGMA application_id", applicationId, reason) ||
      !QueryFirst(db_, "PRAGMA user_version", version, reason) ||
      !QueryFirst(db_, "SELECT count(*) FROM sqlite_schema", tables, reason)) {
    return false;
  }
  // A newly created file has all three at zero. A database with tables but no application id does
  // not match and is refused below.
  if (applicationId == "0" && version == "0" && tables == "0") {
    // One transaction, so a kill halfway can not leave a table without its marks, which the next
    // launch would refuse.
    std::string create =
        "BEGIN;"
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    return Exec(create.c_str(), reason);
  }
  // Compared as decimal text, the form QueryFirst returns: 0x41524E41 is "1095913025".
  if (applicationId != std::to_string(kApplicationId) || version != std::to_string(kSchemaVersion)) {
    reason = "not a settings store of this game (application id " + applicationId + ", schema version " + version + ")";
    return false;
  }
  std::string columns;
  // Columns are joined in table order. Without a settings table the result is NULL, read as an
  // empty text, and the comparison below fails.
  if (!QueryFirst(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')", columns, reason)) {
    return false;
  }
  if (columns != "key,value") {
    reason = "wrong schema (settings columns '" + columns + "')";
    return false;
  }
  return true;
}

bool SettingsStore::Load(std::string& reason) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &statement, nullptr) != SQLITE_OK) {
    reason = Message(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // Asked after sqlite3_column_text, so that the count is that of the UTF-8 text just fetched.
    // Using the length keeps zero bytes inside a text.
    int keyBytes = sqlite3_column_bytes(statement, 0);
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    int valueBytes = sqlite3_column_bytes(statement, 1);
    values_.insert_or_assign(std::string(key ? key : "", keyBytes), std::string(value ? value : "", valueBytes));
  }
  sqlite3_finalize(statement);
  // The loop also ends on an error; the rows read by then stay in values_ until Open clears them.
  if (rc != SQLITE_DONE) {
    reason = Message(db_);
    return false;
  }
  return true;
}

// Statements go first, since sqlite3_close refuses to close a connection that still has any.
// Finalizing null does nothing, so this can be called repeatedly and after a partial TryOpen.
void SettingsStore::CloseFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SettingsStore::Close() {
  CloseFile();
  changed_.clear();
}

// Call with the database closed. Only a failure to rename the main file is reported.
bool SettingsStore::MoveAside(std::filesystem::path& movedTo, std::string& reason) const {
  std::string base = path_.string() + ".damaged-" + TimestampSuffix();
  movedTo = base;
  std::error_code ec;
  // A rename would replace an existing file, so a free name is sought: the plain name first, then
  // with "-2", "-3" and so on.
  for (int n = 2; std::filesystem::exists(movedTo, ec); ++n) movedTo = base + "-" + std::to_string(n);
  std::filesystem::rename(path_, movedTo, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // A log or journal left beside the damaged file belongs to it, not to the new store.
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    // The suffix follows the whole new name, as SQLite finds a database's log by that name.
    std::filesystem::path from = path_.string() + side;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, movedTo.string() + side, ec);
  }
  // What was kept aside is still the player's.
  MakePrivateDatabase(movedTo);
  return true;
}

// The message is allocated by SQLite and must be released with sqlite3_free, which accepts null.
bool SettingsStore::Exec(const char* sql, std::string& reason) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  reason = error ? error : Message(db_);
  sqlite3_free(error);
  return false;
}

bool SettingsStore::HasSetting(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SettingsStore::RemoveSetting(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  // The key is copied out before the erase below destroys it. If it was never saved, the later
  // DELETE matches no row and still succeeds.
  changed_.insert(it->first);
  reported_.erase(it->first);
  values_.erase(it);
  return true;
}

void SettingsStore::RemoveAllSettings() {
  for (const auto& [key, value] : values_) changed_.insert(key);
  values_.clear();
  reported_.clear();
}

// Every setter ends here. A key is marked as changed only if its text differs, so setting 5 over
// "5" gives Save nothing to do.
void SettingsStore::Put(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else if (it->second == value) {
    return;
  } else {
    it->second = std::move(value);
    // The new text may be warned about again. A new key needs no such step, because removal
    // already took it out of reported_.
    if (auto reported = reported_.find(key); reported != reported_.end()) reported_.erase(reported);
  }
  changed_.insert(it->first);
}

// Parses into a separate value, so a failed parse can not disturb the default. The insert into
// reported_ succeeds once per key, which limits the warning to the first failed read.
template <class T, class Parse>
T SettingsStore::Get(std::string_view key, T defaultValue, std::string_view typeName, Parse parse) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  T value{};
  if (parse(it->second, value)) return value;
  if (!reported_.insert(it->first).second) return defaultValue;
  engine::Log::Warning("Setting '{0}' has the value '{1}', which is not a {2}.", key, it->second, typeName);
  return defaultValue;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  return Get(key, defaultValue, "int", TryParseInt);
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, std::to_string(value)); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, defaultValue, "float", TryParseFloat);
}

void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, FloatToText(value)); }

bool SettingsStore::GetBool(std::string_view key, bool defaultValue) const {
  return Get(key, defaultValue, "bool", TryParseBool);
}

void SettingsStore::SetBool(std::string_view key, bool value) { Put(key, std::string(BoolToText(value))); }

// Any stored text is a valid string, so there is no parsing and no warning: after SetInt with 7
// this returns "7".
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(defaultValue) : it->second;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SettingsStore::Save() {
  // Tested before the empty set, so a store without a file returns false even when nothing is
  // pending.
  if (!db_) {
    engine::Log::Warning("Settings store is not open; {0} changes are kept in memory only.", changed_.size());
    return false;
  }
  if (changed_.empty()) return true;
  std::string reason;
  // IMMEDIATE takes the write lock now, so a lock held elsewhere fails here, before any row is
  // written.
  if (!Exec("BEGIN IMMEDIATE", reason)) {
    engine::Log::Error("Can not save settings to '{0}' ({1}).", path_.string(), reason);
    return false;
  }
  if (!WriteChanges(reason) || !Exec("COMMIT", reason)) {
    // A separate text, so that a failing ROLLBACK can not overwrite the reason for the failed
    // save.
    std::string ignored;
    Exec("ROLLBACK", ignored);
    engine::Log::Error("Can not save settings to '{0}' ({1}); the last save is kept.", path_.string(), reason);
    return false;
  }
  // Cleared only after the commit; on the failure paths above the keys stay for the next Save.
  changed_.clear();
  return true;
}

bool SettingsStore::WriteChanges(std::string& reason) {
  for (const std::string& key : changed_) {
    auto it = values_.find(key);
    // The map's present state decides: a key set and then removed since the last save gives one
    // DELETE, and one removed and set again gives one upsert.
    sqlite3_stmt* statement = it == values_.end() ? erase_ : upsert_;
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    sqlite3_reset(statement);
    // SQLITE_STATIC makes no copy, so the key and value must stay unchanged until the step is
    // done; nothing in this loop alters either container.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      sqlite3_bind_text(statement, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
    }
    bool written = sqlite3_step(statement) == SQLITE_DONE;
    if (!written) reason = Message(db_);
    sqlite3_reset(statement);
    if (!written) return false;
  }
  return true;
}

}  // namespace framework
