/*
 * Tells UTC time and the local date through two stored functions, one for the current moment and
 * one for the offset at a given moment. The default constructor wires both to the system, the
 * other to the caller's clock and a fixed offset.
 */
#include "game/util/game_clock.h"

#include <ctime>

namespace game {

namespace {

// The machine's offset from UTC at that moment, summer time included.
std::chrono::seconds SystemLocalOffset(GameClock::TimePoint at) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

GameClock::GameClock() : utcNow_([] { return std::chrono::system_clock::now(); }), localOffset_(SystemLocalOffset) {}

GameClock::GameClock(std::function<TimePoint()> utcNow, std::chrono::minutes localOffset)
    : utcNow_(std::move(utcNow)), localOffset_([localOffset](TimePoint) { return localOffset; }) {}

std::chrono::year_month_day GameClock::LocalToday() const {
  TimePoint now = UtcNow();
  // The offset goes in before flooring to days: 23:30 UTC at 60 minutes ahead is already the next
  // date.
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now + localOffset_(now)));
}

}  // namespace game
