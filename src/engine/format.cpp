#include "engine/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Room for any double written with up to 30 decimals.
constexpr std::size_t kNumberRoom = 400;

// Written by to_chars, never by printf: the decimal point is "." whatever locale the process
// runs under. A value that rounds to zero loses its minus sign.
std::string_view Fixed(double v, int decimals, std::span<char, kNumberRoom> buf) {
  const std::to_chars_result written =
      std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, std::clamp(decimals, 0, 30));
  std::string_view s(buf.data(), written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - buf.data()) : 0);
  if (s.starts_with('-') && s.find_first_not_of("-0.") == std::string_view::npos) s.remove_prefix(1);
  return s;
}

void AppendGrouped(std::string& out, std::string_view fixed) {
  std::size_t start = fixed.starts_with('-') ? 1 : 0;
  std::size_t point = fixed.find('.');
  std::size_t intEnd = point == std::string_view::npos ? fixed.size() : point;
  out += fixed.substr(0, start);
  for (std::size_t i = start; i < intEnd; ++i) {
    out += fixed[i];
    std::size_t remaining = intEnd - i - 1;
    if (remaining > 0 && remaining % 3 == 0) out += ',';
  }
  out += fixed.substr(intEnd);
}

void AppendInteger(std::string& out, std::int64_t value) {
  char buf[24];
  const auto written = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, written.ptr);
}

void AppendShortestFloat(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  char buf[64];
  const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  const std::string_view s(buf, written.ptr);
  out += s == "-0" ? "0" : s;
}

}  // namespace

std::string FloatToString(double value) {
  std::string out;
  AppendShortestFloat(out, value);
  return out;
}

void FormatArg::AppendTo(std::string& out, std::string_view numberFormat) const {
  if (const auto* s = std::get_if<std::string_view>(&value_)) {
    out += *s;
    return;
  }
  if (const auto* b = std::get_if<bool>(&value_)) {
    out += *b ? "True" : "False";
    return;
  }
  const auto* integer = std::get_if<std::int64_t>(&value_);
  const double number = integer ? static_cast<double>(*integer) : std::get<double>(value_);
  if (!numberFormat.empty() &&
      (numberFormat[0] == 'N' || numberFormat[0] == 'n' || numberFormat[0] == 'F' || numberFormat[0] == 'f')) {
    int decimals = 2;
    if (numberFormat.size() > 1) {
      std::from_chars(numberFormat.data() + 1, numberFormat.data() + numberFormat.size(), decimals);
    }
    std::array<char, kNumberRoom> buf;
    const std::string_view fixed = Fixed(number, decimals, buf);
    if (numberFormat[0] == 'N' || numberFormat[0] == 'n') {
      AppendGrouped(out, fixed);
    } else {
      out += fixed;
    }
    return;
  }
  if (integer) {
    AppendInteger(out, *integer);
  } else {
    AppendShortestFloat(out, number);
  }
}

void AppendFormatted(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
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
          args[index].AppendTo(out, numberFormat);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
}

}  // namespace engine
