#pragma once
// Number helpers for what the player reads: short money texts ("1.5K", "1.23M") and the
// rounding rules the economy uses. Formatting is culture-fixed: "." for decimals, "," between
// thousands, on every device.

#include <string>

namespace game::Valuer {

// Short money text: 999, 1K, 1.5K, 12.5K, 100K, 1000K, 1M, 1.23M, 123.5M; below 1000 (and for
// negative amounts) the whole number with thousands grouped, "-5,000".
std::string ToCoins(int n);
// Rounds up first: a price of 12.01 reads 13.
std::string ToCoins(float v);
int RoundToCeil(float v);
// Nearest int, halves away from zero (2.5 -> 3, -2.5 -> -3).
int RoundToInt(float v);

}  // namespace game::Valuer
