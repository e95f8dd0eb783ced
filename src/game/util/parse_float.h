#pragma once
// Culture-fixed float parsing for the numbers the game reads from its data and settings: "."
// is the decimal point on every device, whatever its regional settings, so "1.5" is one and a
// half everywhere. It extends Valuer's number helpers; it does not read vectors (the data
// tables do that through the framework's text values).

#include <string_view>

namespace game::Valuer {

// The text as a float; a text that is not a number (or an empty one) is logged as a warning and
// gives `fallback`, so one bad cell cannot stop what reads it.
float ParseFloat(std::string_view text, float fallback = 0.0f);

}  // namespace game::Valuer
