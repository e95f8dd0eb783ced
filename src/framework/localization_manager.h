#pragma once
// LocalizationManager: the dictionary of the current language, key to text. A dictionary file
// is a JSON object whose members are all texts ({"MENU_PLAY": "Play"}). ReadDictionary() works
// the framework's way: a later Update() reads and parses the asset and fires
// DictionaryLoadedEventArgs, or, for a text that is not such an object, logs an error and fires
// DictionaryLoadFailedEventArgs: a failed parse adds nothing. Entries of a loaded dictionary
// replace earlier entries with the same key.
//
// The language is a name ("English"); the manager does not pick a dictionary from it, the
// caller reads the dictionary the language asks for.

#include <map>
#include <string>
#include <string_view>

#include "framework/text_read_queue.h"
#include "framework/user_data.h"

namespace engine {
class AssetRegistry;
}

namespace framework {

class EventPool;

class LocalizationManager {
 public:
  LocalizationManager(engine::AssetRegistry& assets, EventPool& events);

  const std::string& language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

  void ReadDictionary(std::string assetAddress, UserData userData = {});
  // Completes the reads requested before this call.
  void Update();
  // Adds every member of a dictionary text; false (with an error naming `source`) when the text
  // is not a JSON object of texts, in which case nothing is added.
  bool ParseDictionary(std::string_view text, std::string_view source = "dictionary");

  // The text of the key, or the key itself when the dictionary lacks it.
  std::string GetString(std::string_view key) const;
  bool HasRawString(std::string_view key) const;
  // False (leaving the old text) when the key is already in the dictionary.
  bool AddRawString(std::string_view key, std::string_view value);
  bool RemoveRawString(std::string_view key);
  void RemoveAllRawStrings() { dictionary_.clear(); }
  std::size_t dictionaryCount() const { return dictionary_.size(); }

 private:
  engine::AssetRegistry& assets_;
  EventPool& events_;
  std::string language_ = "English";
  std::map<std::string, std::string, std::less<>> dictionary_;
  TextReadQueue reads_;
};

}  // namespace framework
