#include "engine/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::string GroupThousands(const std::string& fixed) {
  std::size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  std::size_t point = fixed.find('.');
  std::size_t intEnd = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (std::size_t i = start; i < intEnd; ++i) {
    out += fixed[i];
    std::size_t remaining = intEnd - i - 1;
    if (remaining > 0 && remaining % 3 == 0) out += ',';
  }
  out += fixed.substr(intEnd);
  return out;
}

// Written by to_chars, never by printf: the decimal point is "." whatever locale the process
// runs under.
std::string Fixed(double v, int decimals) {
  char buf[400];
  const std::to_chars_result written =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 30));
  std::string s(buf, written.ec == std::errc() ? written.ptr : buf);
  if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos)) s.erase(0, 1);
  return s;
}

}  // namespace

std::string FloatToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  float f = static_cast<float>(value);
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  std::string s(buf, res.ptr);
  return s == "-0" ? "0" : s;
}

std::string FormatArg::ToString(std::string_view numberFormat) const {
  if (const auto* s = std::get_if<std::string>(&value_)) return *s;
  if (const auto* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
  double number = 0;
  bool isInt = false;
  if (const auto* i = std::get_if<std::int64_t>(&value_)) {
    number = static_cast<double>(*i);
    isInt = true;
  } else {
    number = std::get<double>(value_);
  }
  if (!numberFormat.empty() &&
      (numberFormat[0] == 'N' || numberFormat[0] == 'n' || numberFormat[0] == 'F' || numberFormat[0] == 'f')) {
    int decimals = 2;
    if (numberFormat.size() > 1) {
      std::from_chars(numberFormat.data() + 1, numberFormat.data() + numberFormat.size(), decimals);
    }
    std::string fixed = Fixed(number, decimals);
    return (numberFormat[0] == 'N' || numberFormat[0] == 'n') ? GroupThousands(fixed) : fixed;
  }
  if (isInt) return std::to_string(std::get<std::int64_t>(value_));
  return FloatToString(number);
}

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        std::string_view numberFormat;
        if (auto colon = inner.find(':'); colon != std::string_view::npos) {
          numberFormat = inner.substr(colon + 1);
          inner = inner.substr(0, colon);
        }
        std::size_t index = 0;
        auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        if (ec == std::errc() && ptr == inner.data() + inner.size() && index < args.size()) {
          out += args[index].ToString(numberFormat);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine
