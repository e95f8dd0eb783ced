#pragma once
// Culture-fixed reading and writing of the values in table cells, config values and settings:
// the decimal point is always ".", whatever the machine's locale, so every device reads the
// same numbers. Surrounding spaces are allowed; anything else after the number fails.
// Vectors are "x,y" or "x,y,z", split at commas; fewer parts than the type needs fail, parts
// beyond them are ignored. These helpers never log: the caller knows what the text was for.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace framework {

bool TryParseInt(std::string_view text, int& out);
// Any float, "inf" and "nan" included, so a stored float reads back as it was written.
bool TryParseFloat(std::string_view text, float& out);
// A float that is a number: what tables and the config hold. "inf" and "nan" fail.
bool TryParseFiniteFloat(std::string_view text, float& out);
// "true" or "false" in any capitalisation.
bool TryParseBool(std::string_view text, bool& out);
// Vector parts are finite numbers.
bool TryParseVector2(std::string_view text, engine::Vector2& out);
bool TryParseVector3(std::string_view text, engine::Vector3& out);
bool TryParseVector2Int(std::string_view text, engine::Vector2Int& out);

// The shortest text that TryParseFloat reads back as exactly the same float (sign of zero,
// infinities and NaN included).
std::string FloatToText(float value);
std::string_view BoolToText(bool value);

}  // namespace framework
