/*
 * Reads typed fields out of a JSON object and reports what does not fit through a complaint
 * callback. Each reader looks its key up with Find: a missing key gives nothing and no complaint,
 * while a value of the wrong kind is complained about and gives nothing, so the caller's default
 * stands. Count differs by clamping numbers out of range. Nested readers extend the path, so a
 * complaint names the full place of the fault.
 */
#include "game/util/json_read.h"

#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/json_bindings.h"

namespace game {

namespace {

// A damaged record may hold a long text; the line shows its start.
constexpr std::size_t kShownValueLength = 60;

// The replace handler matters: by default dump throws on text that is not valid UTF-8, and damaged
// records are just what is shown here.
std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kShownValueLength) text = text.substr(0, kShownValueLength) + "...";
  return text;
}

// The whole number the JSON holds, as a double so that any size compares with the range.
std::optional<double> WholeNumber(const nlohmann::json& j) {
  if (j.is_number_integer()) {
    // Unsigned values are read as such, because one above the signed 64-bit maximum would turn
    // negative.
    return j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
                                  : static_cast<double>(j.get<std::int64_t>());
  }
  if (!j.is_number_float()) return std::nullopt;
  double number = j.get<double>();
  // A whole number written as a float counts, so 5.0 is taken and 5.5 is not.
  if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
  return number;
}

}  // namespace

JsonRead::JsonRead(const nlohmann::json* object, Complaint complain, std::string path)
    : complain_(std::move(complain)), path_(std::move(path)) {
  // No object, or null, means nothing was saved: no complaint, and every lookup finds nothing.
  if (!object || object->is_null()) return;
  if (!object->is_object()) {
    // The path ends with a dot so that keys can follow it; the message drops it, naming "player"
    // for "player.". An empty path is the outermost record, which has no name to show.
    std::string_view name = path_.ends_with('.') ? std::string_view(path_).substr(0, path_.size() - 1) : path_;
    if (complain_) {
      complain_(name.empty()
                    ? engine::Format("holds {0}, not an object; using the defaults", Shown(*object))
                    : engine::Format("\"{0}\" holds {1}, not an object; using the defaults", name, Shown(*object)));
    }
    return;
  }
  // Only the pointer is kept, so the JSON must outlive this reader and the pointers Find returns.
  object_ = object;
}

const nlohmann::json* JsonRead::Find(std::string_view key) const {
  if (!object_) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

void JsonRead::Complain(std::string_view key, std::string_view problem) const {
  if (complain_) complain_(engine::Format("\"{0}{1}\" {2}", path_, key, problem));
}

// With path "player.", key "level" and a found value of 5.5, the line reads: "player.level" holds
// 5.5, not a whole number in [0, 10]; using the default.
void JsonRead::Fault(std::string_view key, const nlohmann::json& found, std::string_view expected,
                     std::string_view instead) const {
  Complain(key, engine::Format("holds {0}, not {1}; using {2}", Shown(found), expected, instead));
}

std::optional<int> JsonRead::Int(std::string_view key, int lo, int hi) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  std::optional<double> number = WholeNumber(*value);
  std::string expected = engine::Format("a whole number in [{0}, {1}]", lo, hi);
  if (!number) {
    Fault(key, *value, expected, "the default");
    return std::nullopt;
  }
  // Out of range is a fault here, not clamped as in Count. The test must precede the cast, since
  // converting a double that does not fit an int is undefined.
  if (*number < lo || *number > hi) {
    Fault(key, *value, expected, "the default");
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

// A count out of range keeps the nearest allowed value instead of being lost. With `most` 100, 250
// gives 100 and -3 gives 0, both with a complaint; 2.5 gives nothing.
std::optional<int> JsonRead::Count(std::string_view key, int most) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  std::optional<double> number = WholeNumber(*value);
  if (!number) {
    Fault(key, *value, "a count", "the default");
    return std::nullopt;
  }
  if (*number < 0) {
    Fault(key, *value, "a count", "0");
    return 0;
  }
  if (*number > most) {
    Complain(key, engine::Format("holds {0}, more than the {1} it can hold; using {1}", Shown(*value), most));
    return most;
  }
  return static_cast<int>(*number);
}

std::optional<bool> JsonRead::Bool(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  Fault(key, *value, "true or false", "the default");
  return std::nullopt;
}

std::optional<std::string> JsonRead::String(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  Fault(key, *value, "a text", "the default");
  return std::nullopt;
}

bool JsonRead::IsFinite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Takes [1, 2, 3] or {"x": 1, "y": 2, "z": 3}. The size must be exactly three in both forms, so an
// object with an extra "w" is refused.
std::optional<engine::Vector3> JsonRead::Vector3(std::string_view key, float bound) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  // Read as doubles first: a float conversion would turn 1e300 into a quiet infinity.
  double components[3] = {0, 0, 0};
  bool parsed = false;
  if (value->is_array() && value->size() == 3) {
    parsed = true;
    for (int i = 0; i < 3; ++i) {
      const nlohmann::json& c = (*value)[static_cast<std::size_t>(i)];
      // Once one element is no number, `parsed` stays false and the remaining ones are not read.
      parsed = parsed && c.is_number();
      if (parsed) components[i] = c.get<double>();
    }
  } else if (value->is_object()) {
    parsed = value->size() == 3;
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3 && parsed; ++i) {
      auto it = value->find(names[i]);
      parsed = it != value->end() && it->is_number();
      if (parsed) components[i] = it->get<double>();
    }
  }
  // The bound holds for each component, not for the length, and includes its own value. It also
  // keeps the narrowing to float below from overflowing.
  for (double c : components) parsed = parsed && std::isfinite(c) && std::abs(c) <= bound;
  if (!parsed) {
    Fault(key, *value, engine::Format("three numbers within ±{0}", bound), "the default");
    return std::nullopt;
  }
  return engine::Vector3(components[0], components[1], components[2]);
}

std::optional<engine::Quaternion> JsonRead::Rotation(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  engine::Quaternion q(1, 0, 0, 0);
  // A quaternion of length zero has no direction and normalizing it would divide by zero, so (0,
  // 0, 0, 0) is refused. Any other finite length is accepted if above epsilon, and scaled to 1 on
  // return.
  bool parsed = engine::ParseJson(*value, q) && std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) &&
                std::isfinite(q.z) && glm::length(q) > std::numeric_limits<float>::epsilon();
  if (!parsed) {
    Fault(key, *value, "a rotation of finite numbers", "the default");
    return std::nullopt;
  }
  return glm::normalize(q);
}

std::optional<nlohmann::json> JsonRead::JsonInText(std::string_view key) const {
  std::optional<std::string> text = String(key);
  // String has already complained if the value is no text, so nothing is added here.
  if (!text) return std::nullopt;
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    // Find can not be null here, as String has just read a text under this key.
    Fault(key, *Find(key), "JSON text", "the default");
    return std::nullopt;
  }
  return parsed;
}

// `prefix` is the part of the path below this reader, with its closing dot: "pos." under "player."
// makes a later complaint name "player.pos.x". A null pointer, as for a missing key, stays silent.
JsonRead JsonRead::Nested(const nlohmann::json* value, std::string prefix) const {
  // Inside a record null is no "nothing saved" but what a NaN was written as.
  if (value && value->is_null()) {
    std::string_view name =
        std::string_view(prefix).substr(0, prefix.ends_with('.') ? prefix.size() - 1 : prefix.size());
    // The complaint is made here because the constructor passes over null without one. Complain
    // puts this reader's path in front, so only the prefix without its dot is given.
    Complain(name, "holds null, not an object; using the defaults");
    return JsonRead(nullptr, complain_, path_ + prefix);
  }
  return JsonRead(value, complain_, path_ + std::move(prefix));
}

}  // namespace game
