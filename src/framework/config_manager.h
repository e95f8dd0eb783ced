#pragma once
// ConfigManager: the global named values of the config file ("GameConfig"), read with a
// default at the place of use. The file is table text (see table_text.h) with one value per
// row line:
//   cell 0  not read ("#" on comment lines)
//   cell 1  the value's name, unique in the file
//   cell 2  a free description, not read
//   cell 3  the value as text; GetInt/GetFloat/GetBool read it culture-fixed
// A row with fewer cells, an empty name or a name given twice stops the file's loading with
// "Can not parse config row string '{0}'.", keeping the values before it.
//
// ReadData() works the framework's way: a later Update() reads the asset, fills the values and
// fires ConfigLoadedEventArgs (or ConfigLoadFailedEventArgs with a log line) with the caller's
// user data. A missing name yields the default; so does a value that does not read as the type
// asked for, with a warning naming the value, its text and the asset it came from.

#include <map>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "framework/text_read_queue.h"
#include "framework/user_data.h"

namespace engine {
class AssetRegistry;
}

namespace framework {

class EventPool;

class ConfigManager {
 public:
  ConfigManager(engine::AssetRegistry& assets, EventPool& events);

  void ReadData(std::string assetAddress, UserData userData = {});
  // Completes the reads requested before this call.
  void Update();
  // Adds every row of config text at once; false at the first bad row (warned). `source` names
  // the asset in later warnings about its values.
  bool ParseText(std::string_view text, std::string_view source = {});

  // False (warned) when the name is empty or already defined.
  bool AddConfig(std::string_view name, std::string_view value);
  bool HasConfig(std::string_view name) const;
  bool RemoveConfig(std::string_view name);
  std::size_t Count() const { return values_.size(); }

  int GetInt(std::string_view name, int defaultValue = 0) const;
  float GetFloat(std::string_view name, float defaultValue = 0) const;
  bool GetBool(std::string_view name, bool defaultValue = false) const;
  std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;
  // "x,y" values.
  engine::Vector2 GetVector2(std::string_view name, engine::Vector2 defaultValue = {}) const;
  engine::Vector2Int GetVector2Int(std::string_view name, engine::Vector2Int defaultValue = {}) const;

 private:
  template <class T, class Parse>
  T Get(std::string_view name, T defaultValue, std::string_view typeName, Parse parse) const;

  engine::AssetRegistry& assets_;
  EventPool& events_;
  // A value's text and the asset it came from, so a value that does not read names its file.
  struct Value {
    std::string text;
    std::string source;
  };

  std::map<std::string, Value, std::less<>> values_;
  TextReadQueue reads_;
};

}  // namespace framework
