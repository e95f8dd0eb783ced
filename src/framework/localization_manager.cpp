/*
 * Loads dictionary texts through a read queue and answers key lookups from one sorted map.
 * ReadDictionary only queues a callback; Update drives the queue, and the callback parses the
 * content and fires the loaded or failed event. ParseDictionary can also be called directly and
 * then fires no event.
 */
#include "framework/localization_manager.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/log.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"

namespace framework {

LocalizationManager::LocalizationManager(engine::AssetRegistry& assets, EventPool& events)
    : assets_(assets), events_(events) {}

void LocalizationManager::ReadDictionary(std::string assetAddress, UserData userData) {
  reads_.Add(assetAddress,
             [this, assetAddress, userData = std::move(userData)](std::shared_ptr<const std::string> content) {
               // Content is null when the asset could not be read, and the null test must come
               // first because the parse dereferences it.
               if (content && ParseDictionary(*content, assetAddress)) {
                 events_.Fire(this, DictionaryLoadedEventArgs::Create(assetAddress, assetAddress, "", userData));
                 return;
               }
               std::string error = content ? engine::Format("Can not parse dictionary '{0}'.", assetAddress)
                                           : engine::Format("Can not load dictionary '{0}'.", assetAddress);
               // Only the missing asset is logged here, since ParseDictionary has already logged
               // its own failures.
               if (!content) engine::Log::Error(error);
               events_.Fire(this, DictionaryLoadFailedEventArgs::Create(assetAddress, assetAddress, error, userData));
             });
}

void LocalizationManager::Update() { reads_.Update(assets_); }

bool LocalizationManager::ParseDictionary(std::string_view text, std::string_view source) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // A syntax fault or a number beyond a double (1e400), with where it sits.
    engine::Log::Error("Can not parse dictionary '{0}': {1}", source, error.what());
    return false;
  }
  if (!document.is_object()) {
    engine::Log::Error("Can not parse dictionary '{0}': it is not a JSON object.", source);
    return false;
  }
  // Entries are gathered here before the dictionary is touched, so a bad value late in the text
  // leaves no partial load: {"A": "x", "B": 3} returns false without adding A. An empty object
  // succeeds and adds nothing.
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(document.size());
  for (auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      engine::Log::Error("Can not parse dictionary '{0}': the value of '{1}' is not a text.", source, key);
      return false;
    }
    entries.emplace_back(key, value.get<std::string>());
  }
  // The pairs are local copies, so both halves can be moved into the map.
  for (auto& [key, value] : entries) dictionary_.insert_or_assign(std::move(key), std::move(value));
  return true;
}

std::string LocalizationManager::GetString(std::string_view key) const {
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  auto it = dictionary_.find(key);
  return it == dictionary_.end() ? std::string(key) : it->second;
}

bool LocalizationManager::HasRawString(std::string_view key) const {
  return dictionary_.find(key) != dictionary_.end();
}

bool LocalizationManager::AddRawString(std::string_view key, std::string_view value) {
  if (HasRawString(key)) return false;
  dictionary_.emplace(std::string(key), std::string(value));
  return true;
}

bool LocalizationManager::RemoveRawString(std::string_view key) {
  auto it = dictionary_.find(key);
  if (it == dictionary_.end()) return false;
  dictionary_.erase(it);
  return true;
}

}  // namespace framework
