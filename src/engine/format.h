#pragma once
// Positional text formatting in the style the game's texts are written in: "{0}", "{1}", with
// an optional number format "{0:N0}" (grouped, fixed decimals) or "{0:F2}" (fixed decimals).
// "{{" and "}}" stand for literal braces. A placeholder without an argument is left as written.
// Format() returns a new string; FormatInto() rewrites one the caller keeps, so a text redone
// every frame (a countdown, a queue count) reuses its room and allocates nothing once warm.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument for the length of one formatting call: text arguments are viewed, not copied.
class FormatArg {
 public:
  template <class T>
  requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
  template <class T>
  requires std::is_floating_point_v<T> FormatArg(T v) : value_(static_cast<double>(v)) {}
  template <class T>
  requires std::is_enum_v<T> FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string_view(v)) {}
  FormatArg(std::string_view v) : value_(v) {}
  FormatArg(const std::string& v) : value_(std::string_view(v)) {}

  void AppendTo(std::string& out, std::string_view numberFormat) const;

 private:
  std::variant<std::int64_t, double, bool, std::string_view> value_;
};

// Appends `pattern` with its placeholders filled to `out`.
void AppendFormatted(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  std::string out;
  out.reserve(pattern.size() + 16);
  AppendFormatted(out, pattern, list);
  return out;
}

// Replaces the contents of `out` with the formatted text, keeping its capacity.
template <class... Args>
void FormatInto(std::string& out, std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  out.clear();
  AppendFormatted(out, pattern, list);
}

// Shortest text that reads back as the same float ("1.5", "2", "0.1").
std::string FloatToString(double value);

}  // namespace engine
