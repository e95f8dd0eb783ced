#pragma once
// Positional text formatting in the style the game's texts are written in: "{0}", "{1}", with
// an optional number format "{0:N0}" (grouped, fixed decimals) or "{0:F2}" (fixed decimals).
// "{{" and "}}" stand for literal braces. A placeholder without an argument is left as written.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class FormatArg {
 public:
  template <class T>
  requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
  template <class T>
  requires std::is_floating_point_v<T> FormatArg(T v) : value_(static_cast<double>(v)) {}
  template <class T>
  requires std::is_enum_v<T> FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const std::string& v) : value_(v) {}

  std::string ToString(std::string_view numberFormat) const;

 private:
  std::variant<std::int64_t, double, bool, std::string> value_;
};

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatArgs(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// Shortest text that reads back as the same float ("1.5", "2", "0.1").
std::string FloatToString(double value);

}  // namespace engine
