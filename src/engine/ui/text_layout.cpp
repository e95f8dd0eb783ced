/*
 * Lays text out in passes: Items flattens the runs into one measured list of characters, sprites
 * and breaks, BreakLines cuts that list into index ranges, and LayoutText aligns the ranges and
 * emits a glyph for each item in them. A glyph keeps its run index, which LinkAt uses to get from
 * a point back to a link.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <string_view>

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i` and moves past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return kReplacement;
  // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask is 0x0F,
  // leaving 2; the continuation bytes then make it 0x82 and finally 0x20AC.
  char32_t codepoint = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call decodes it afresh. The lead byte
    // already was, so the caller's loop still advances.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return codepoint;
}

struct Item {
  char32_t codepoint = 0;
  int run = 0;
  float size = 0;
  float advance = 0;
  bool lineBreak = false;
  bool sprite = false;
  bool space() const { return !sprite && !lineBreak && (codepoint == ' ' || codepoint == '\t'); }
};

struct Line {
  std::size_t begin = 0, end = 0;
  float size = 0;  // the largest em size on it
};

std::vector<Item> Items(const std::vector<TextRun>& runs, const Font& font) {
  std::vector<Item> items;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    const TextRun& run = runs[r];
    if (run.kind == TextRun::Kind::LineBreak) {
      items.push_back({0, r, run.size, 0, true, false});
    } else if (run.kind == TextRun::Kind::Sprite) {
      items.push_back({0, r, run.size, font.LineHeight(run.size), false, true});
    } else {
      for (std::size_t i = 0; i < run.text.size();) {
        char32_t c = NextCodepoint(run.text, i);
        items.push_back({c, r, run.size, font.Advance(c, run.size), false, false});
      }
    }
  }
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    Item& a = items[i];
    const Item& b = items[i + 1];
    // Kerning is folded into the left item's advance before lines are broken, so widths and pen
    // positions include it. Neighbours from different runs kern too, provided their sizes are
    // equal.
    if (!a.sprite && !a.lineBreak && !b.sprite && !b.lineBreak && a.size == b.size) {
      a.advance += font.Kerning(a.codepoint, b.codepoint, a.size);
    }
  }
  return items;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, float width, bool wrap, float fallbackSize) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  std::size_t lastSpace = SIZE_MAX;
  float x = 0;
  // Ends the line at `end`; the next one starts at `next` and already holds the items up to
  // `current` (the word carried over by a wrap).
  auto close = [&](std::size_t end, std::size_t next, std::size_t current) {
    lines.push_back({begin, end, 0});
    begin = next;
    lastSpace = SIZE_MAX;
    x = 0;
    for (std::size_t k = next; k < current; ++k) x += items[k].advance;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.lineBreak) {
      close(i, i + 1, i + 1);
      continue;
    }
    // A tiny tolerance: a line measured to fit exactly must not wrap on rounding.
    if (wrap && i > begin && !item.space() && x + item.advance > width + 1e-3f) {
      if (lastSpace != SIZE_MAX) {
        // The space itself belongs to neither line. With width 50 and advances of 10, "ab cdef"
        // overflows at e: the line ends after b, the next starts at c, and x restarts at 20 for
        // the carried c and d.
        close(lastSpace, lastSpace + 1, i);
      } else {
        // With no space to break at, the word is split here. The i > begin test means the closed
        // line holds at least one item.
        close(i, i, i);
      }
    }
    if (item.space()) lastSpace = i;
    x += item.advance;
  }
  // Added even when nothing follows the last break, so text ending in a break gets a final empty
  // line.
  lines.push_back({begin, items.size(), 0});
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Line& line = lines[l];
    for (std::size_t k = line.begin; k < line.end; ++k) line.size = std::max(line.size, items[k].size);
    if (line.size == 0) {
      // An empty line is as tall as the break that ends it, or the text around it.
      line.size = line.end < items.size() ? items[line.end].size : fallbackSize;
    }
  }
  return lines;
}

}  // namespace

Vector2 AnchorFractions(TextAnchor anchor) {
  // Relies on the enum's order, three per row from the top: MiddleRight is 5, so column 2 gives x
  // = 1 and row 1 gives y = 0.5.
  int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

TextLayout LayoutText(const std::vector<TextRun>& runs, const Font& font, const Rect& rect, TextAnchor alignment,
                      bool wrap) {
  TextLayout layout;
  if (runs.empty()) return layout;
  std::vector<Item> items = Items(runs, font);
  std::vector<Line> lines = BreakLines(items, rect.width, wrap, runs.back().size);

  std::vector<float> widths;
  float total = 0;
  for (const Line& line : lines) {
    // Trailing spaces are left out of the width used for alignment, but they still get glyphs
    // below.
    std::size_t end = line.end;
    while (end > line.begin && items[end - 1].space()) --end;
    float width = 0;
    for (std::size_t k = line.begin; k < end; ++k) width += items[k].advance;
    widths.push_back(width);
    layout.size.x = std::max(layout.size.x, width);
    total += font.LineHeight(line.size);
  }
  layout.size.y = total;

  Vector2 fraction = AnchorFractions(alignment);
  // With y = 0, height 100 and total 40, a middle anchor puts the top at 100 - 60 * 0.5 = 70. Text
  // taller than the rectangle makes the free space negative, so it then spills equally above and
  // below.
  float top = rect.y + rect.height - (rect.height - total) * (1 - fraction.y);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float height = font.LineHeight(line.size);
    float baseline = top - font.Ascent(line.size);
    float x = rect.x + (rect.width - widths[l]) * fraction.x;
    layout.lines.push_back({x, top - height, widths[l], height});
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const Item& item = items[k];
      PlacedGlyph glyph{item.codepoint, item.run, {x, baseline}, item.size, {}};
      // Descent is signed, negative below the baseline: an ascent of 24 and a descent of -8 give a
      // box 32 high.
      float bottom = baseline + font.Descent(item.size);
      glyph.box = {x, bottom, item.advance,
                   item.sprite ? item.advance : font.Ascent(item.size) - font.Descent(item.size)};
      layout.glyphs.push_back(glyph);
      x += item.advance;
    }
    top -= height;
  }
  return layout;
}

std::string_view LinkAt(const TextLayout& layout, const std::vector<TextRun>& runs, const Vector2& point) {
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (glyph.run < 0 || glyph.run >= static_cast<int>(runs.size())) continue;
    const std::string& link = runs[glyph.run].link;
    // The returned view points into the run's own string, so it is valid only while the runs stay
    // unchanged.
    if (!link.empty() && glyph.box.Contains(point)) return link;
  }
  return {};
}

}  // namespace engine::ui
