/*
 * Turns amounts into short money texts and rounds floats to whole numbers. A float is first
 * rounded up to an int, whose size picks the unit and the decimals, and Trimmed then writes the
 * scaled value.
 */
#include "game/util/valuer.h"

#include <charconv>
#include <cmath>

namespace game::Valuer {

namespace {

// Up to `decimals` decimals, halves away from zero, trailing zeros dropped ("0.##"), with "."
// for the point on a phone of any language.
std::string Trimmed(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  char buf[64];
  const std::to_chars_result written =
      std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
  std::string s(buf, written.ec == std::errc() ? written.ptr : buf);
  // Without this check a text with no decimals would lose real zeros: "100" would become "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string Grouped(long long n) {
  // Negated as a long long, so even the lowest int has a positive counterpart.
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

}  // namespace

std::string ToCoins(int n) {
  double v = n;
  if (n >= 100000000) return Trimmed(v / 1000000.0, 1) + "M";
  if (n >= 1000000) return Trimmed(v / 1000000.0, 2) + "M";
  // The unit follows the unrounded amount, so 999999 gives "1000K", not "1M".
  if (n >= 100000) return Trimmed(v / 1000.0, 0) + "K";
  if (n >= 1000) return Trimmed(v / 1000.0, 2) + "K";
  return Grouped(n);
}

std::string ToCoins(float v) { return ToCoins(RoundToCeil(v)); }

int RoundToCeil(float v) { return static_cast<int>(std::ceil(v)); }

int RoundToInt(float v) { return static_cast<int>(std::round(v)); }

}  // namespace game::Valuer
