/*
 * Checks the text form of a point in time: day first, then month, year and time of day. Formatting
 * has one fixed shape, while parsing takes some shorter ones and answers with an empty optional
 * for the rest. Expected times are built from calendar fields, so they do not depend on the parser
 * under test.
 */
#include "game/util/exit_time_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace std::chrono;
namespace ExitTimeText = game::ExitTimeText;

namespace {

game::GameClock::TimePoint At(int y, unsigned m, unsigned d, int h, int min, int s) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

TEST(ExitTimeTextTest, WritesDayFirstWithTwoDigitFieldsAndWholeSeconds) {
  // The 700 ms are cut off, not rounded: the text ends in 05, not 06.
  EXPECT_EQ(ExitTimeText::Format(At(2026, 12, 18, 0, 10, 5) + milliseconds(700)), "18/12/2026 00:10:05");
  EXPECT_EQ(ExitTimeText::Format(At(2027, 2, 8, 23, 59, 59)), "08/02/2027 23:59:59");
}

TEST(ExitTimeTextTest, ReadsBackWhatItWrites) {
  for (auto t :
       {At(2026, 12, 18, 0, 10, 5), At(2024, 2, 29, 13, 7, 0), At(1999, 12, 31, 23, 59, 59), At(2100, 1, 1, 0, 0, 0)}) {
    std::string text = ExitTimeText::Format(t);
    // An empty optional equals no time, so a text that fails to parse fails here too.
    EXPECT_EQ(ExitTimeText::Parse(text), t) << text;
  }
}

// Day, month and hour may have one digit, spaces around the text are ignored, missing seconds
// count as 0 and a missing time as midnight.
TEST(ExitTimeTextTest, ReadsTheShorterFormsOfTheCulture) {
  const struct {
    const char* text;
    game::GameClock::TimePoint time;
  } cases[] = {
      {"8/2/2026 7:05:09", At(2026, 2, 8, 7, 5, 9)},
      {" 18/12/2026 00:10:05 ", At(2026, 12, 18, 0, 10, 5)},
      {"18/12/2026 00:10", At(2026, 12, 18, 0, 10, 0)},
      {"18/12/2026", At(2026, 12, 18, 0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(ExitTimeText::Parse(c.text), c.time) << c.text;
}

// Day-first order makes 12/18 a month 18, and 2025 has no 29 February. Seconds need two digits,
// though hours do not.
TEST(ExitTimeTextTest, RejectsOtherTextsAndImpossibleTimes) {
  for (const char* text : {"", "yesterday", "12/18/2026 10:00:00", "2026-12-18 00:10:05", "18/12/26 00:10:05",
                           "31/02/2026 10:00:00", "29/02/2025 10:00:00", "18/12/2026 24:00:00", "18/12/2026 10:60:00",
                           "18/12/2026 10:00:5", "18/12/2026 10:00:00 PM", "18/12/2026T10:00:00", "18.12.2026"}) {
    EXPECT_FALSE(ExitTimeText::Parse(text).has_value()) << text;
  }
}

// The clock counts nanoseconds from 1970 and holds about 292 years either way; a date it can
// not hold is no time at all rather than a wrapped one.
TEST(ExitTimeTextTest, RejectsDatesTheClockCanNotHold) {
  for (const char* text :
       {"01/01/0001 00:00:00", "01/01/1600 00:00:00", "31/12/9999 23:59:59", "01/01/2263 00:00:00"}) {
    EXPECT_FALSE(ExitTimeText::Parse(text).has_value()) << text;
  }
  EXPECT_EQ(ExitTimeText::Parse("01/01/1970 00:00:00"), At(1970, 1, 1, 0, 0, 0));
  // 2^63 ns reach into 2262, so this New Year still fits and the next one does not.
  EXPECT_EQ(ExitTimeText::Parse("01/01/2262 00:00:00"), At(2262, 1, 1, 0, 0, 0));
}

}  // namespace
