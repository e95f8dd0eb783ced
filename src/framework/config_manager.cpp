/*
 * Keeps named values as text and turns them into a type only when one is asked for. ReadData
 * queues an asset read; Update completes it, and its callback hands the content to ParseText and
 * fires the loaded or failed event. ParseText and AddConfig both refuse a name that is already
 * defined, so the first definition stands until RemoveConfig. The typed getters share Get, which
 * parses the text again on each call.
 */
#include "framework/config_manager.h"

#include "engine/asset_registry.h"
#include "engine/log.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"
#include "framework/table_text.h"
#include "framework/text_row_reader.h"
#include "framework/text_values.h"

namespace framework {

ConfigManager::ConfigManager(engine::AssetRegistry& assets, EventPool& events) : assets_(assets), events_(events) {}

void ConfigManager::ReadData(std::string assetAddress, UserData userData) {
  reads_.Add(assetAddress,
             [this, assetAddress, userData = std::move(userData)](std::shared_ptr<const std::string> content) {
               std::string error;
               // A null content means the asset could not be read; it gets its own message, apart
               // from content that was read but has a bad row.
               if (!content) {
                 error = engine::Format("Can not load config from asset '{0}'.", assetAddress);
               } else if (!ParseText(*content, assetAddress)) {
                 error = engine::Format("Can not parse config from asset '{0}'.", assetAddress);
               }
               if (error.empty()) {
                 events_.Fire(this, ConfigLoadedEventArgs::Create(assetAddress, assetAddress, "", userData));
                 return;
               }
               engine::Log::Error(error);
               // After a bad row the values before it stay defined, so this event can arrive with
               // part of the file in force.
               events_.Fire(this, ConfigLoadFailedEventArgs::Create(assetAddress, assetAddress, error, userData));
             });
}

// The callbacks queued by ReadData run from here, and with them the parsing and the firing of
// events.
void ConfigManager::Update() { reads_.Update(assets_); }

bool ConfigManager::ParseText(std::string_view text, std::string_view source) {
  return ForEachRowLine(text, [this, source](std::string_view line) {
    TextRowReader cells(line);
    std::string name;
    std::string value;
    // The order of these calls is the column order, and the first cell that is missing ends the
    // chain. Reading a file again while its names are still defined fails here, at the first of
    // them.
    if (cells.Skip() && cells.Read(name) && cells.Skip() && cells.Read(value) && !name.empty() && !HasConfig(name)) {
      // The name has to be checked beforehand, since emplace on a map leaves an existing entry as
      // it is without complaint.
      values_.emplace(std::move(name), Value{std::move(value), std::string(source)});
      return true;
    }
    engine::Log::Warning("Can not parse config row string '{0}'.", line);
    return false;
  });
}

bool ConfigManager::AddConfig(std::string_view name, std::string_view value) {
  if (name.empty() || HasConfig(name)) {
    engine::Log::Warning("Can not add config '{0}': the name is empty or already defined.", name);
    return false;
  }
  // The source stays empty, which makes Get leave the file out of its warning.
  values_.emplace(std::string(name), Value{std::string(value), {}});
  return true;
}

bool ConfigManager::HasConfig(std::string_view name) const { return values_.find(name) != values_.end(); }

bool ConfigManager::RemoveConfig(std::string_view name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

// The parser writes to a local value, so a failed parse returns the caller's default and not
// something half-filled. A text of "loud" read as a float warns with the name, "loud", "float"
// and, if known, the asset.
template <class T, class Parse>
T ConfigManager::Get(std::string_view name, T defaultValue, std::string_view typeName, Parse parse) const {
  auto it = values_.find(name);
  if (it == values_.end()) return defaultValue;
  T value{};
  if (parse(it->second.text, value)) return value;
  std::string from = it->second.source.empty() ? std::string() : engine::Format(" (in '{0}')", it->second.source);
  engine::Log::Warning("Config '{0}' has the value '{1}', which is not a {2}{3}.", name, it->second.text, typeName,
                       from);
  return defaultValue;
}

int ConfigManager::GetInt(std::string_view name, int defaultValue) const {
  return Get(name, defaultValue, "int", TryParseInt);
}

float ConfigManager::GetFloat(std::string_view name, float defaultValue) const {
  return Get(name, defaultValue, "float", TryParseFiniteFloat);
}

bool ConfigManager::GetBool(std::string_view name, bool defaultValue) const {
  return Get(name, defaultValue, "bool", TryParseBool);
}

std::string ConfigManager::GetString(std::string_view name, std::string_view defaultValue) const {
  auto it = values_.find(name);
  // Text needs no parsing, so this does not warn; a value defined as empty is returned as empty,
  // not as the default.
  return it == values_.end() ? std::string(defaultValue) : it->second.text;
}

engine::Vector2 ConfigManager::GetVector2(std::string_view name, engine::Vector2 defaultValue) const {
  return Get(name, defaultValue, "vector2", TryParseVector2);
}

engine::Vector2Int ConfigManager::GetVector2Int(std::string_view name, engine::Vector2Int defaultValue) const {
  return Get(name, defaultValue, "vector2 of ints", TryParseVector2Int);
}

}  // namespace framework
