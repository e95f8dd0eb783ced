#pragma once
// Text: a rich-text label. It parses its markup and lays it out in its rectangle with its font,
// and keeps the result: the layout is rebuilt only when the text, size, colour, alignment,
// wrapping, rectangle or font changes, so an unchanged label costs a comparison per frame. It
// does not draw; the renderer reads layout() and runs(). Best-fit sizing is deliberately absent.

#include <string>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  std::string font;  // a font file; empty for the game's default face

  void SetText(std::string value) { text = std::move(value); }
  // Null when the font cannot be loaded (logged once); layout() is then empty.
  const Font* resolvedFont() const;
  const std::vector<TextRun>& runs();
  const TextLayout& layout();
  // How many times the layout was actually computed: lets callers see the cache work.
  int layoutCount() const { return layoutCount_; }
  // Unwrapped width (x) and the height at the current width (y).
  float PreferredSize(int axis) const override;

  void Reflect(FieldVisitor& v) override;

 private:
  struct Key {
    std::string text;
    float fontSize = -1;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true, richText = true;
    Rect rect;
    const Font* font = nullptr;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key CurrentKey() const;
  // Compares in place: the per-frame check of an unchanged label copies nothing.
  bool Matches(const Key& key) const;
  void Refresh();

  Key key_;
  mutable Key preferredKeys_[2];
  mutable std::string fontPath_;
  mutable const Font* font_ = nullptr;
  mutable bool fontResolved_ = false;
  mutable float preferred_[2] = {0, 0};
  std::vector<TextRun> runs_;
  TextLayout layout_;
  int layoutCount_ = 0;
};

}  // namespace engine::ui
