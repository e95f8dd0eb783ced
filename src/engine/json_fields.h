#pragma once
// ToJson / FromJson for any plain struct with a Reflect(FieldVisitor&): how records such as the
// level's saved state are written and read back. Fields are written in reflection order; reading
// sets the fields the JSON names and keeps the rest. Reading is best effort: a bad value is
// logged with its location and skipped, the other fields are still read, and the call returns
// false. References cannot be read here (they need a prefab's object tree).

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/field_visitor.h"
#include "engine/json_field_reader.h"
#include "engine/json_field_writer.h"

namespace engine {

template <Reflectable T>
nlohmann::ordered_json ToJson(const T& value) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  JsonFieldWriter writer(out);
  // Reflect binds by reference for readers and writers alike; the writer only reads.
  field_detail::StructAdapter<T> access(const_cast<T&>(value));
  access.Reflect(writer);
  return out;
}

// `what` names the data in messages ("LV_3: /Player/position: ...").
template <Reflectable T>
bool FromJson(const nlohmann::json& data, T& value, std::string_view what = "JSON") {
  LoadErrors errors;
  if (!data.is_object()) {
    errors.Add(what, "", "expected an object {...}");
    return false;
  }
  DataSource source{&data, what, {}, nullptr};
  JsonFieldReader reader({&source, 1}, {}, errors, nullptr, nullptr);
  field_detail::StructAdapter<T> access(value);
  reader.Read(access, {});
  return errors.empty();
}

}  // namespace engine
