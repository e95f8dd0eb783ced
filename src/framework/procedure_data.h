#pragma once
// ProcedureData: named values that procedures leave for each other on the state machine
// ("NextScene", "LevelId"). A value has the type it was set with (ints, bools, floats, texts or
// any other copyable type) and survives changes of procedure; only shutdown clears it. Texts
// given as string literals or views are stored as std::string. Values are never converted: an
// int is not read back as a float.

#include <any>
#include <map>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "framework/type_name.h"

namespace framework {

class ProcedureData {
 public:
  template <class T>
  void Set(std::string_view name, T value) {
    values_.insert_or_assign(std::string(name), std::any(std::move(value)));
  }
  void Set(std::string_view name, const char* value) { Set(name, std::string(value)); }
  void Set(std::string_view name, std::string_view value) { Set(name, std::string(value)); }

  // The value, or null when there is none or it has another type.
  template <class T>
  const T* Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  // The value, or `fallback` when there is none; a value of another type is warned about.
  template <class T>
  T Get(std::string_view name, T fallback = T{}) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    engine::Log::Warning("Procedure data '{0}' is not of type '{1}'.", name, ShortTypeName<T>());
    return fallback;
  }

  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  bool Remove(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
  }
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, std::any, std::less<>> values_;
};

}  // namespace framework
