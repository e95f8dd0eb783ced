#pragma once
// ParamMap: the string-keyed bag of values handed to an entity when it is shown ("position",
// "rotation", "ActData", "OnShow" ...) and to a form when it opens ("OnHide", "EscapeClose" ...).
// A missing key leaves whatever it would set untouched.

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace game {

using ParamMap = std::map<std::string, std::any, std::less<>>;

// The value under `key` as T, or null when it is absent or of another type.
template <class T>
const T* FindParam(const ParamMap& params, std::string_view key) {
  auto it = params.find(key);
  return it == params.end() ? nullptr : std::any_cast<T>(&it->second);
}

template <class T>
T GetParam(const ParamMap& params, std::string_view key, T fallback = T{}) {
  const T* value = FindParam<T>(params, key);
  return value ? *value : fallback;
}

}  // namespace game
