#pragma once
// SettingsStore: the player's persistent key/value settings, kept in an SQLite database
// ("settings.db" in the user's data folder, or in the folder given to Open()). Every value is
// held in memory and stored as text; typed getters read it culture-fixed and fall back to the
// caller's default when it is missing or does not read as the type asked for (warned once per
// stored text, with the key and the text: readers ask every frame). Floats
// are written as the shortest text that reads back as the same float.
//
// Set* and Remove* are visible at once and reach the file only on Save(), which writes every
// change since the last save in one transaction: a crash or a kill during a save leaves the last
// complete save. A failed save keeps the changes pending for the next one.
//
// A file that is not a database, fails its integrity check or has another schema is moved aside
// (renamed with a timestamp suffix, an error naming both paths), and the store starts from
// defaults in a new file. A file locked by another program is left as it is. If no file can be
// used, the store runs in memory and Save() reports failure. One store per file: the store does
// not watch for other writers.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace framework {

class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.db";

  // In memory until Open().
  SettingsStore() = default;
  // Open(folder) at once.
  explicit SettingsStore(const std::filesystem::path& folder);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // $XDG_DATA_HOME/arena-idle, else ~/.local/share/arena-idle.
  static std::filesystem::path DefaultFolder();

  // Opens (creating it when needed) the store file in `folder` (DefaultFolder() when empty) and
  // loads every saved value, replacing the values in memory. False when no file could be used.
  bool Open(const std::filesystem::path& folder = {});
  // Drops unsaved changes and closes the file; the values stay readable in memory.
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

  bool HasSetting(std::string_view key) const;
  bool RemoveSetting(std::string_view key);
  void RemoveAllSettings();
  std::size_t Count() const { return values_.size(); }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  void SetBool(std::string_view key, bool value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);

  bool Save();
  bool hasUnsavedChanges() const { return !changed_.empty(); }

 private:
  bool TryOpen(std::string& reason);
  bool CheckSchema(std::string& reason);
  bool Load(std::string& reason);
  void CloseFile();
  bool MoveAside(std::filesystem::path& movedTo, std::string& reason) const;
  bool Exec(const char* sql, std::string& reason);
  bool WriteChanges(std::string& reason);
  void Put(std::string_view key, std::string value);
  template <class T, class Parse>
  T Get(std::string_view key, T defaultValue, std::string_view typeName, Parse parse) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, std::string, std::less<>> values_;
  // Keys whose present text was reported as unreadable; storing a new text forgets the key.
  mutable std::set<std::string, std::less<>> reported_;
  // Ordered, so that a save writes its rows in a fixed order.
  std::set<std::string, std::less<>> changed_;
};

}  // namespace framework
