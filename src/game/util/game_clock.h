#pragma once
// GameClock: the calendar time the game reads (the player's time away, the day change, the
// time stamps of analytics events). It is the system clock unless a test gives its own, so
// time can be moved without waiting. Game time, which pauses and scales, is engine::Time's;
// this clock never pauses.

#include <chrono>
#include <functional>

namespace game {

class GameClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The system clock, with the machine's time zone for local dates.
  GameClock();
  // `utcNow` tells the time; local dates are `localOffset` ahead of UTC.
  explicit GameClock(std::function<TimePoint()> utcNow, std::chrono::minutes localOffset = {});

  TimePoint UtcNow() const { return utcNow_(); }
  // Today's date where the player is.
  std::chrono::year_month_day LocalToday() const;

 private:
  std::function<TimePoint()> utcNow_;
  std::function<std::chrono::seconds(TimePoint)> localOffset_;
};

}  // namespace game
