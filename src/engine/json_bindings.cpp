/*
 * Turns JSON values into the engine's value types. ToInt and ToFloat decide which numbers are
 * acceptable, ReadComponents applies one of them to each component, and the ParseJson overloads
 * choose the shapes a type takes. A result reaches the caller's variable only after the whole
 * value has parsed. JsonForm words those shapes for messages, and JsonNumber serves the writing
 * side.
 */
#include "engine/json_bindings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// All numbers go through double so one range check serves them. Above 2^53 the conversion may
// round, but such values are far outside int anyway. 3.0 gives 3; 3.5 fails the trunc test.
bool ToInt(const json& j, int& out) {
  double number = 0;
  // Tested first because is_number_integer is also true for unsigned values, and
  // 18446744073709551615 read as int64 would wrap to -1 and pass.
  if (j.is_number_unsigned()) {
    number = static_cast<double>(j.get<std::uint64_t>());
  } else if (j.is_number_integer()) {
    number = static_cast<double>(j.get<std::int64_t>());
  } else if (j.is_number_float()) {
    number = j.get<double>();
    if (!std::isfinite(number) || std::trunc(number) != number) return false;
  } else {
    return false;
  }
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(number);
  return true;
}

// A number beyond the float's range has no float: converting it would be undefined.
bool ToFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double number = j.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(number);
  return true;
}

// Reads N numbers written as an array of N or as an object with exactly these keys.
template <int N, class T, class Read>
bool ReadComponents(const json& j, const char* const (&keys)[N], T* out, Read read) {
  // Collected here first: [1, 2, "a"] fails at its third value, and out must not keep the first
  // two.
  T values[N];
  if (j.is_array()) {
    if (j.size() != N) return false;
    for (int i = 0; i < N; ++i) {
      if (!read(j[i], values[i])) return false;
    }
  } else if (j.is_object()) {
    // Equal size plus every key found rules out extra keys: {"x", "y", "z"} is refused for N = 2.
    if (j.size() != N) return false;
    for (int i = 0; i < N; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end() || !read(*it, values[i])) return false;
    }
  } else {
    return false;
  }
  // out must point at N consecutive values in key order; callers passing &out.x depend on that
  // member layout.
  for (int i = 0; i < N; ++i) out[i] = values[i];
  return true;
}

constexpr const char* kXY[] = {"x", "y"};
constexpr const char* kXYZ[] = {"x", "y", "z"};
constexpr const char* kXYZW[] = {"x", "y", "z", "w"};
constexpr const char* kRGB[] = {"r", "g", "b"};
constexpr const char* kRGBA[] = {"r", "g", "b", "a"};

// "#FF8000" gives the bytes 255, 128 and 0, so 1, about 0.502 and 0, and alpha keeps its preset 1.
bool HexColor(std::string_view text, Color& out) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    unsigned byte = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
    // from_chars stops at the first non-hex character without an error: "1G" yields 1 with end one
    // short, so end must be checked too.
    if (error != std::errc() || end != text.data() + i + 2) return false;
    channels[c] = static_cast<float>(byte) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

bool ParseJson(const json& j, int& out) { return ToInt(j, out); }
bool ParseJson(const json& j, float& out) { return ToFloat(j, out); }

bool ParseJson(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool ParseJson(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get_ref<const std::string&>();
  return true;
}

bool ParseJson(const json& j, Vector2& out) { return ReadComponents(j, kXY, &out.x, ToFloat); }
bool ParseJson(const json& j, Vector3& out) { return ReadComponents(j, kXYZ, &out.x, ToFloat); }
bool ParseJson(const json& j, Vector4& out) { return ReadComponents(j, kXYZW, &out.x, ToFloat); }
bool ParseJson(const json& j, Vector2Int& out) { return ReadComponents(j, kXY, &out.x, ToInt); }
bool ParseJson(const json& j, Vector3Int& out) { return ReadComponents(j, kXYZ, &out.x, ToInt); }

bool ParseJson(const json& j, Quaternion& out) {
  // The "w" key alone selects the quaternion form, which then needs all four keys. Anything else
  // must read as three Euler angles, so an array of four is refused.
  if (j.is_object() && j.contains("w")) {
    float xyzw[4];
    if (!ReadComponents(j, kXYZW, xyzw, ToFloat)) return false;
    // The constructor takes w first, while the array holds it last.
    out = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    return true;
  }
  Vector3 degrees;
  if (!ParseJson(j, degrees)) return false;
  out = Euler(degrees);
  return true;
}

bool ParseJson(const json& j, Color& out) {
  if (j.is_string()) return HexColor(j.get_ref<const std::string&>(), out);
  // With three keys alpha stays 1. Arrays are refused, and channels are not clamped to 0..1.
  float rgba[4] = {1, 1, 1, 1};
  bool parsed = j.is_object() &&
                (j.size() == 3 ? ReadComponents(j, kRGB, rgba, ToFloat) : ReadComponents(j, kRGBA, rgba, ToFloat));
  if (!parsed) return false;
  out = {rgba[0], rgba[1], rgba[2], rgba[3]};
  return true;
}

// The argument only selects the overload; its value is not read.
std::string_view JsonForm(const int&) { return "a whole number"; }
std::string_view JsonForm(const float&) { return "a number within a float's range (3.4e38)"; }
std::string_view JsonForm(const bool&) { return "true or false"; }
std::string_view JsonForm(const std::string&) { return "a string"; }
std::string_view JsonForm(const Vector2&) { return "[x, y] or {\"x\", \"y\"}"; }
std::string_view JsonForm(const Vector3&) { return "[x, y, z] or {\"x\", \"y\", \"z\"}"; }
std::string_view JsonForm(const Vector4&) { return "[x, y, z, w] or {\"x\", \"y\", \"z\", \"w\"}"; }
std::string_view JsonForm(const Vector2Int&) { return "[x, y] or {\"x\", \"y\"} of whole numbers"; }
std::string_view JsonForm(const Vector3Int&) { return "[x, y, z] or {\"x\", \"y\", \"z\"} of whole numbers"; }
std::string_view JsonForm(const Quaternion&) {
  return "{\"x\", \"y\", \"z\", \"w\"} or Euler degrees [x, y, z] / {\"x\", \"y\", \"z\"}";
}
std::string_view JsonForm(const Color&) { return "{\"r\", \"g\", \"b\"[, \"a\"]} or \"#RRGGBB[AA]\""; }

// 0.1f becomes the text "0.1", which is parsed again as the double 0.1. Infinities and NaN are
// returned unchanged.
double JsonNumber(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

}  // namespace engine
