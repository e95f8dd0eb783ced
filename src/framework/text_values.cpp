/*
 * Turns cell and setting text into numbers, bools and vectors, and floats and bools back into
 * text. The number readers all go through ParseWhole(), which trims, drops a plus sign and insists
 * that the whole text is used; the vector readers first cut the text at commas and then parse each
 * part the same way. On failure the TryParse functions leave the caller's output as it was.
 */
#include "framework/text_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace framework {

namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// from_chars takes no leading '+', which hand-written data often has.
std::string_view DropPlus(std::string_view text) {
  // "+5" becomes "5", while "+-5" and a lone "+" keep the sign, so that from_chars then rejects
  // them.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  text = DropPlus(TrimSpaces(text));
  if (text.empty()) return false;
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can not use: "12px" parses as 12 but leaves ptr at
  // "p" and fails here. An out-of-range number fails through ec.
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Splits "a,b,c" into exactly N leading parts; false when there are fewer.
template <std::size_t N>
bool SplitParts(std::string_view text, std::array<std::string_view, N>& parts) {
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
      // With N = 2, "1" fails here, while "1,2,3" fills both parts and leaves "3" unread. "1,"
      // passes with an empty second part, which ParseWhole() then refuses.
      if (i + 1 != N) return false;
      parts[i] = text;
      return true;
    }
    parts[i] = text.substr(0, comma);
    text.remove_prefix(comma + 1);
  }
  return true;
}

bool ParseFinite(std::string_view text, float& out) {
  float value = 0;
  // from_chars accepts "inf" and "nan", so they have to be refused separately.
  if (!ParseWhole(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// The overloads let ParseParts() serve both element types, with the finite check applied to floats
// only.
bool ParsePart(std::string_view text, int& out) { return ParseWhole(text, out); }
bool ParsePart(std::string_view text, float& out) { return ParseFinite(text, out); }

// `values` needs room for N elements and may be partly written on failure, so callers parse into a
// local array first.
template <std::size_t N, class T>
bool ParseParts(std::string_view text, T* values) {
  std::array<std::string_view, N> parts;
  if (!SplitParts(text, parts)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!ParsePart(parts[i], values[i])) return false;
  }
  return true;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerWord[i]) return false;
  }
  return true;
}

}  // namespace

bool TryParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }

bool TryParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }

bool TryParseFiniteFloat(std::string_view text, float& out) { return ParseFinite(text, out); }

bool TryParseBool(std::string_view text, bool& out) {
  text = TrimSpaces(text);
  if (EqualsIgnoringCase(text, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoringCase(text, "false")) {
    out = false;
    return true;
  }
  return false;
}

bool TryParseVector2(std::string_view text, engine::Vector2& out) {
  float v[2];
  if (!ParseParts<2>(text, v)) return false;
  out = {v[0], v[1]};
  return true;
}

bool TryParseVector3(std::string_view text, engine::Vector3& out) {
  float v[3];
  if (!ParseParts<3>(text, v)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool TryParseVector2Int(std::string_view text, engine::Vector2Int& out) {
  int v[2];
  if (!ParseParts<2>(text, v)) return false;
  out = {v[0], v[1]};
  return true;
}

// to_chars writes no terminating zero; result.ptr marks the end of the text.
std::string FloatToText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string_view BoolToText(bool value) { return value ? "true" : "false"; }

}  // namespace framework
