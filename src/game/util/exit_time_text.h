#pragma once
// The text the exit time is stored as: a UTC time in the general date and time form of the
// British culture, day first, "dd/MM/yyyy HH:mm:ss" (18/12/2026 00:10:05). The root writes it
// when the game goes away and the user data store reads it back for the offline bonus and the
// day change, so both use this one pair. Seconds are the finest unit kept; no time zone is
// written, the text is UTC by agreement.

#include <optional>
#include <string>
#include <string_view>

#include "game/util/game_clock.h"

namespace game::ExitTimeText {

// Fractions of a second are dropped.
std::string Format(GameClock::TimePoint utc);

// Also takes single-digit days, months and hours ("8/2/2026 7:05:09") and a time without its
// seconds or without any time (midnight), as the culture's general reading does; nothing for
// any other text, an impossible date or time, or a date the clock can not hold (before 1678 or
// after 2261).
std::optional<GameClock::TimePoint> Parse(std::string_view text);

}  // namespace game::ExitTimeText
