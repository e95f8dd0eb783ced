#pragma once
// JSON text in and out for the game's records and values. ToJson writes a record with a
// Reflect(FieldVisitor&) field by field in reflection order, and anything nlohmann/json knows
// (numbers, texts, lists, maps, the engine's vectors, quaternions and colours) as the library
// writes it. ToObject reads text into a JSON tree; turning a tree back into a record is
// engine::FromJson's job, since only it knows what a bad field should do.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json_bindings.h"
#include "engine/json_fields.h"

namespace game::Json {

// Compact text, without spaces or line breaks: it is stored, not read by people.
template <class T>
std::string ToJson(const T& value) {
  if constexpr (engine::Reflectable<T>) {
    return engine::ToJson(value).dump();
  } else {
    return nlohmann::ordered_json(value).dump();
  }
}

// The tree of the text, ready for engine::FromJson; nothing (with an error naming
// `what` and the position of the fault) when the text is not JSON.
std::optional<nlohmann::json> ToObject(std::string_view text, std::string_view what = "JSON text");

}  // namespace game::Json
