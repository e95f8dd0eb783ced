#pragma once
// A calendar clock the test sets by hand, for code that takes a game::GameClock.

#include <chrono>

#include "game/util/game_clock.h"

class TestClock {
 public:
  using TimePoint = game::GameClock::TimePoint;

  // 18 December 2026, 12:00:00 UTC.
  TestClock() : now(std::chrono::sys_days(std::chrono::year(2026) / 12 / 18) + std::chrono::hours(12)) {}

  // A GameClock reading this one; local dates `localOffset` ahead of UTC.
  game::GameClock Clock(std::chrono::minutes localOffset = {}) {
    return game::GameClock([this] { return now; }, localOffset);
  }

  TimePoint now;
};
