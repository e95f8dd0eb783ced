#pragma once
// TextLayout: places the runs of a rich-text label in a rectangle with one font: lines broken
// at explicit breaks and, when wrapping, at the last space that fits (a word wider than the
// line is split between characters), then aligned horizontally per line and vertically as a
// block. An inline sprite takes a square as tall as its line. Coordinates are the rectangle's
// own (canvas units, y up). It draws nothing and caches nothing; the Text component caches.

#include <string_view>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/rect_transform.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Fractions of the free space before the content along x (0 left .. 1 right) and y (0 bottom .. 1 top).
Vector2 AnchorFractions(TextAnchor anchor);

struct PlacedGlyph {
  char32_t codepoint = 0;  // 0 for an inline sprite
  int run = 0;             // the run it came from: colour, boldness, sprite name
  Vector2 origin{0, 0};    // pen position on the baseline
  float size = 0;          // em size
  Rect box;                // advance box from descent to ascent; a sprite's square
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<Rect> lines;  // each line's box, trailing spaces left out
  Vector2 size{0, 0};       // the widest line and the lines' total height
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const Font& font, const Rect& rect, TextAnchor alignment,
                      bool wrap);

// The link id of the glyph whose box holds `point` (in the rectangle's own space), or empty
// when the point is on no link. `runs` are the ones the layout was made from.
std::string_view LinkAt(const TextLayout& layout, const std::vector<TextRun>& runs, const Vector2& point);

}  // namespace engine::ui

// Declared with the enum so that every file reading or writing one sees the names.
template <>
struct engine::EnumNames<engine::ui::TextAnchor> {
  static constexpr EnumEntry entries[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                          {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                          {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};
