/*
 * Turns a time point into fixed-width text and back. Parse walks the text once with a Scanner,
 * then checks the calendar date, the time of day and the clock's range before it does any time
 * arithmetic.
 */
#include "game/util/exit_time_text.h"

#include <cstdio>

namespace game::ExitTimeText {

namespace {

using namespace std::chrono;

// Reads the text left to right; every step fails without moving on a mismatch.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // Takes at most `maxDigits` digits and leaves the next for the following step to refuse: "123/"
  // read as a day gives 12, then Char('/') meets the 3. The cap also keeps `value` small enough
  // for an int.
  bool Number(int minDigits, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    while (digits < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    out = value;
    return digits >= minDigits;
  }
  bool Char(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  // How many spaces were skipped.
  int Spaces() {
    int count = 0;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
      ++pos_;
      ++count;
    }
    return count;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The clock's time points are 64-bit nanoseconds, about the years 1677 to 2262; a whole day
// strictly inside that range holds every time of that day.
bool ClockHoldsDay(sys_days date) {
  using Duration = GameClock::TimePoint::duration;
  // Rounding down puts the first day's start before the range, and the last day is only partly
  // inside it, so one day is dropped at each end.
  const days first = floor<days>(Duration::min()) + days(1);
  const days last = floor<days>(Duration::max()) - days(1);
  return date.time_since_epoch() >= first && date.time_since_epoch() <= last;
}

}  // namespace

std::string Format(GameClock::TimePoint utc) {
  // floor rounds towards the past, also before 1970, so the time of day is never negative: half a
  // second before the epoch becomes 23:59:59 of the day before.
  auto seconds = floor<std::chrono::seconds>(utc);
  auto day = floor<days>(seconds);
  year_month_day date(day);
  hh_mm_ss time(seconds - day);
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<GameClock::TimePoint> Parse(std::string_view text) {
  Scanner in(text);
  int d = 0, m = 0, y = 0, h = 0, min = 0, s = 0;
  in.Spaces();
  if (!in.Number(1, 2, d) || !in.Char('/') || !in.Number(1, 2, m) || !in.Char('/') || !in.Number(4, 4, y)) {
    return std::nullopt;
  }
  // A time needs a space before it; spaces alone after the date leave midnight.
  if (in.Spaces() > 0 && !in.AtEnd()) {
    if (!in.Number(1, 2, h) || !in.Char(':') || !in.Number(2, 2, min)) return std::nullopt;
    if (in.Peek(':') && (!in.Char(':') || !in.Number(2, 2, s))) return std::nullopt;
    in.Spaces();
  }
  if (!in.AtEnd()) return std::nullopt;
  year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
  // The order matters: sys_days is taken only of a date that exists, and the range is checked
  // before the sum below, because a four-digit year such as 9999 would overflow the clock's
  // nanoseconds.
  if (!date.ok() || h > 23 || min > 59 || s > 59 || !ClockHoldsDay(sys_days(date))) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(min) + seconds(s);
}

}  // namespace game::ExitTimeText
