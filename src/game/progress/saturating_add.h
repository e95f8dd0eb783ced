#pragma once
// SaturatingAdd: int addition that stops at the largest or smallest int instead of
// overflowing, so a bundle collected on the largest amount of money keeps the largest amount.
// It does not clamp to any game range (amounts never below 0 is the user data store's rule).

#include <climits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace game
