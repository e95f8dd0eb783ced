#pragma once
// RichText: turns the label markup the game writes into styled runs. It knows <size=N>,
// <size=N%> (of the label's own size), <color=#RRGGBB[AA]> and a few colour names, <b>,
// <link="id"> (the id a click on the span reports), their closing tags, <sprite name=X> and
// line breaks. A tag it does not know stays in the text as
// written, so a typo shows on screen instead of silently eating words. It measures nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine::ui {

struct TextRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;  // UTF-8 for text runs, the sprite's name for sprite runs
  float size = 0;
  Color color;
  bool bold = false;
  std::string link{};  // the id of the <link> span the run lies in; empty outside links
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs in reading order; neighbouring characters of one style share a run.
std::vector<TextRun> ParseRichText(std::string_view markup, float baseSize, const Color& baseColor);

// "#RRGGBB", "#RRGGBBAA" or a colour name; false (colour untouched) for anything else.
bool ParseColor(std::string_view text, Color& color);

}  // namespace engine::ui
