/*
 * Turns a label's public fields into parsed runs and placed glyphs on demand. runs() and layout()
 * both go through Refresh, which compares the current inputs with the stored key and rebuilds the
 * two together, so the glyphs' run indexes fit the runs. PreferredSize keeps a separate key and
 * answer for each axis.
 */
#include "engine/ui/text.h"

namespace engine::ui {

const Font* Text::resolvedFont() const {
  // The flag is needed because fontPath_ and font both start out empty, so comparing paths alone
  // would skip the first lookup. A null result is kept too, and is not looked up again until the
  // path changes.
  if (!fontResolved_ || fontPath_ != font) {
    fontPath_ = font;
    font_ = Font::Shared(font);
    fontResolved_ = true;
  }
  return font_;
}

bool Text::Matches(const Key& key) const {
  RectTransform* rt = rectTransform();
  return key.fontSize == fontSize && key.text == text && key.color == color && key.alignment == alignment &&
         key.wrap == wrap && key.richText == richText && key.rect == (rt ? rt->rect() : Rect{}) &&
         key.font == resolvedFont();
}

Text::Key Text::CurrentKey() const {
  RectTransform* rt = rectTransform();
  return {text, fontSize, color, alignment, wrap, richText, rt ? rt->rect() : Rect{}, resolvedFont()};
}

void Text::Refresh() {
  if (Matches(key_)) return;
  key_ = CurrentKey();
  if (richText) {
    runs_ = ParseRichText(key_.text, fontSize, color);
  } else {
    runs_.assign(1, {TextRun::Kind::Text, key_.text, fontSize, color, false});
  }
  layout_ = key_.font ? LayoutText(runs_, *key_.font, key_.rect, alignment, wrap) : TextLayout{};
  ++layoutCount_;
}

const std::vector<TextRun>& Text::runs() {
  Refresh();
  return runs_;
}

const TextLayout& Text::layout() {
  Refresh();
  return layout_;
}

// Layout groups ask every frame, so the answer is kept like the layout itself.
float Text::PreferredSize(int axis) const {
  if (Matches(preferredKeys_[axis])) return preferred_[axis];
  Key key = CurrentKey();
  preferredKeys_[axis] = key;
  preferred_[axis] = 0;
  if (key.font) {
    std::vector<TextRun> parsed = richText ? ParseRichText(text, fontSize, color)
                                           : std::vector<TextRun>{{TextRun::Kind::Text, text, fontSize, color, false}};
    // Width is measured without wrapping; only the height depends on the current width.
    bool wrapAtWidth = axis == 1 && wrap;
    preferred_[axis] = LayoutText(parsed, *key.font, key.rect, alignment, wrapAtWidth).size[axis];
  }
  return preferred_[axis];
}

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("alignment", alignment);
  v.Field("wrap", wrap);
  v.Field("richText", richText);
  v.Field("font", font);
}

}  // namespace engine::ui
