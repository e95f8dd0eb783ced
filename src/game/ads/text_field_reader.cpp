/*
 * Turns configured texts into typed field values. A Field overload passes its value and a matching
 * parser to Read, which gets the text from Lookup and stores the result only if the parser accepts
 * it. Vector4 and colour parsers are built here from the framework's Vector3 and float parsers;
 * strings skip parsing.
 */
#include "game/ads/text_field_reader.h"

#include <algorithm>

#include "engine/log.h"
#include "framework/text_values.h"

namespace game {

namespace {

// Splits at the last comma: "1,2,3,4" gives "1,2,3" to TryParseVector3 and "4" to w. `out` is
// written only once both halves have parsed.
bool TryParseVector4(std::string_view text, engine::Vector4& out) {
  engine::Vector3 first;
  std::size_t last = text.rfind(',');
  if (last == std::string_view::npos || !framework::TryParseVector3(text.substr(0, last), first)) return false;
  float w = 0;
  if (!framework::TryParseFloat(text.substr(last + 1), w)) return false;
  out = {first, w};
  return true;
}

bool TryParseColor(std::string_view text, engine::Color& out) {
  engine::Vector4 rgba;
  engine::Vector3 rgb;
  // Three parts are an opaque colour; TryParseVector3 alone would also accept four.
  if (std::count(text.begin(), text.end(), ',') == 3 && TryParseVector4(text, rgba)) {
    out = {rgba.x, rgba.y, rgba.z, rgba.w};
    return true;
  }
  // A four-part text that failed above is refused here too, since it has three commas.
  if (std::count(text.begin(), text.end(), ',') == 2 && framework::TryParseVector3(text, rgb)) {
    out = {rgb.x, rgb.y, rgb.z, 1};
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> TextFieldReader::Lookup(std::string_view name) const {
  // Calling an empty std::function would throw, so a reader without a lookup treats every field as
  // not configured.
  if (!lookup_) return std::nullopt;
  // The ads re-read their configuration every second: the key is built in a buffer that stays.
  static thread_local std::string key;
  // The next Lookup on this thread overwrites the buffer, so the lookup must not keep a view of
  // the name.
  key.assign(prefix_).append(name);
  return lookup_(key);
}

template <class T, class Parse>
void TextFieldReader::Read(std::string_view name, T& value, std::string_view typeName, Parse parse) {
  std::optional<std::string> text = Lookup(name);
  if (!text) return;
  // Parsing into a copy keeps a half-read text out of the field.
  T parsed = value;
  if (parse(*text, parsed)) {
    value = parsed;
  } else {
    engine::Log::Warning("Configuration '{0}{1}' = '{2}' is not a {3}; keeping {0}{1} as it was.", prefix_, name, *text,
                         typeName);
  }
}

void TextFieldReader::Field(std::string_view name, int& value) {
  Read(name, value, "whole number", framework::TryParseInt);
}

void TextFieldReader::Field(std::string_view name, float& value) {
  Read(name, value, "number", framework::TryParseFloat);
}

void TextFieldReader::Field(std::string_view name, bool& value) {
  Read(name, value, "true or false", framework::TryParseBool);
}

// A configured empty text clears the field; only a missing one leaves it alone.
void TextFieldReader::Field(std::string_view name, std::string& value) {
  // Any text will do; assigning keeps the field's room.
  if (std::optional<std::string> text = Lookup(name)) value.assign(*text);
}

void TextFieldReader::Field(std::string_view name, engine::Vector2& value) {
  Read(name, value, "pair x,y", framework::TryParseVector2);
}

void TextFieldReader::Field(std::string_view name, engine::Vector3& value) {
  Read(name, value, "vector x,y,z", framework::TryParseVector3);
}

void TextFieldReader::Field(std::string_view name, engine::Vector4& value) {
  Read(name, value, "vector x,y,z,w", TryParseVector4);
}

void TextFieldReader::Field(std::string_view name, engine::Vector2Int& value) {
  Read(name, value, "pair of whole numbers", framework::TryParseVector2Int);
}

void TextFieldReader::Field(std::string_view name, engine::Color& value) {
  Read(name, value, "colour r,g,b[,a]", TryParseColor);
}

}  // namespace game
