#pragma once
// JSON forms of the engine's value types, for nlohmann/json. Writing uses the form of the saved
// records: vectors as {"x", "y"[, "z"[, "w"]]}, quaternions as {"x", "y", "z", "w"}, colours as
// {"r", "g", "b", "a"}; enums travel as their numbers through the library's own enum support.
// Reading also takes the shorter forms level authors write: vectors as [x, y, z], rotations as
// Euler degrees ([x, y, z] or {"x", "y", "z"}), colours as "#RRGGBB" or "#RRGGBBAA".
// The ParseJson functions never throw and leave the value untouched when the JSON has another
// shape; `j.get<Vector3>()` throws the library's type_error like any other get<>.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math.h"

namespace engine {

bool ParseJson(const nlohmann::json& j, int& out);    // whole numbers in range, 3.0 included
bool ParseJson(const nlohmann::json& j, float& out);  // numbers within the float's range
bool ParseJson(const nlohmann::json& j, bool& out);
bool ParseJson(const nlohmann::json& j, std::string& out);
bool ParseJson(const nlohmann::json& j, Vector2& out);
bool ParseJson(const nlohmann::json& j, Vector3& out);
bool ParseJson(const nlohmann::json& j, Vector4& out);
bool ParseJson(const nlohmann::json& j, Vector2Int& out);
bool ParseJson(const nlohmann::json& j, Vector3Int& out);
bool ParseJson(const nlohmann::json& j, Quaternion& out);
bool ParseJson(const nlohmann::json& j, Color& out);

// How data may write a value of the type, for messages: "[x, y, z] or {\"x\", \"y\", \"z\"}".
std::string_view JsonForm(const int&);
std::string_view JsonForm(const float&);
std::string_view JsonForm(const bool&);
std::string_view JsonForm(const std::string&);
std::string_view JsonForm(const Vector2&);
std::string_view JsonForm(const Vector3&);
std::string_view JsonForm(const Vector4&);
std::string_view JsonForm(const Vector2Int&);
std::string_view JsonForm(const Vector3Int&);
std::string_view JsonForm(const Quaternion&);
std::string_view JsonForm(const Color&);

// The double that prints as the float's shortest text, so 0.1f is written "0.1", not
// "0.10000000149011612", and still reads back as the same float.
double JsonNumber(float value);

namespace json_detail {
template <class BasicJson, class T>
void FromJsonOrThrow(const BasicJson& j, T& value) {
  bool parsed = false;
  if constexpr (std::is_same_v<BasicJson, nlohmann::json>) {
    parsed = ParseJson(j, value);
  } else {
    parsed = ParseJson(nlohmann::json(j), value);
  }
  if (!parsed) {
    throw nlohmann::json::type_error::create(302, "expected " + std::string(JsonForm(value)) + ", found " + j.dump(),
                                             nullptr);
  }
}
}  // namespace json_detail

}  // namespace engine

namespace nlohmann {

template <>
struct adl_serializer<engine::Vector2> {
  template <class J>
  static void to_json(J& j, const engine::Vector2& v) {
    j = J{{"x", engine::JsonNumber(v.x)}, {"y", engine::JsonNumber(v.y)}};
  }
  template <class J>
  static void from_json(const J& j, engine::Vector2& v) {
    engine::json_detail::FromJsonOrThrow(j, v);
  }
};

template <>
struct adl_serializer<engine::Vector3> {
  template <class J>
  static void to_json(J& j, const engine::Vector3& v) {
    j = J{{"x", engine::JsonNumber(v.x)}, {"y", engine::JsonNumber(v.y)}, {"z", engine::JsonNumber(v.z)}};
  }
  template <class J>
  static void from_json(const J& j, engine::Vector3& v) {
    engine::json_detail::FromJsonOrThrow(j, v);
  }
};

template <>
struct adl_serializer<engine::Vector4> {
  template <class J>
  static void to_json(J& j, const engine::Vector4& v) {
    j = J{{"x", engine::JsonNumber(v.x)},
          {"y", engine::JsonNumber(v.y)},
          {"z", engine::JsonNumber(v.z)},
          {"w", engine::JsonNumber(v.w)}};
  }
  template <class J>
  static void from_json(const J& j, engine::Vector4& v) {
    engine::json_detail::FromJsonOrThrow(j, v);
  }
};

template <>
struct adl_serializer<engine::Vector2Int> {
  template <class J>
  static void to_json(J& j, const engine::Vector2Int& v) {
    j = J{{"x", v.x}, {"y", v.y}};
  }
  template <class J>
  static void from_json(const J& j, engine::Vector2Int& v) {
    engine::json_detail::FromJsonOrThrow(j, v);
  }
};

template <>
struct adl_serializer<engine::Vector3Int> {
  template <class J>
  static void to_json(J& j, const engine::Vector3Int& v) {
    j = J{{"x", v.x}, {"y", v.y}, {"z", v.z}};
  }
  template <class J>
  static void from_json(const J& j, engine::Vector3Int& v) {
    engine::json_detail::FromJsonOrThrow(j, v);
  }
};

template <>
struct adl_serializer<engine::Quaternion> {
  template <class J>
  static void to_json(J& j, const engine::Quaternion& q) {
    j = J{{"x", engine::JsonNumber(q.x)},
          {"y", engine::JsonNumber(q.y)},
          {"z", engine::JsonNumber(q.z)},
          {"w", engine::JsonNumber(q.w)}};
  }
  template <class J>
  static void from_json(const J& j, engine::Quaternion& q) {
    engine::json_detail::FromJsonOrThrow(j, q);
  }
};

template <>
struct adl_serializer<engine::Color> {
  template <class J>
  static void to_json(J& j, const engine::Color& c) {
    j = J{{"r", engine::JsonNumber(c.r)},
          {"g", engine::JsonNumber(c.g)},
          {"b", engine::JsonNumber(c.b)},
          {"a", engine::JsonNumber(c.a)}};
  }
  template <class J>
  static void from_json(const J& j, engine::Color& c) {
    engine::json_detail::FromJsonOrThrow(j, c);
  }
};

}  // namespace nlohmann
