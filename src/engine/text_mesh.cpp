#include "engine/text_mesh.h"

#include "engine/field_visitor.h"

namespace engine {

const ui::Font* TextMesh::resolvedFont() const {
  if (!fontResolved_ || fontPath_ != font) {
    fontPath_ = font;
    font_ = ui::Font::Shared(font);
    fontResolved_ = true;
  }
  return font_;
}

Color TextMesh::OpaqueColor() const { return {color.r, color.g, color.b, 1}; }

// Compared in place: the per-frame check of an unchanged label copies nothing. The alpha is
// left out because fading a label changes nothing but how it is drawn.
bool TextMesh::Matches() const {
  return key_.fontSize == fontSize && key_.text == text && key_.color == OpaqueColor() && key_.alignment == alignment &&
         key_.richText == richText && key_.font == resolvedFont();
}

void TextMesh::Refresh() {
  if (Matches()) return;
  key_ = {text, fontSize, OpaqueColor(), alignment, richText, resolvedFont()};
  if (richText) {
    runs_ = ui::ParseRichText(text, fontSize, key_.color);
  } else {
    runs_.assign(1, {ui::TextRun::Kind::Text, text, fontSize, key_.color, false});
  }
  // An empty rectangle at the origin: the alignment then places the block around the origin.
  layout_ = key_.font ? ui::LayoutText(runs_, *key_.font, Rect{}, alignment, false) : ui::TextLayout{};
  ++layoutCount_;
}

const ui::TextLayout& TextMesh::layout() {
  Refresh();
  return layout_;
}

const std::vector<ui::TextRun>& TextMesh::runs() {
  Refresh();
  return runs_;
}

void TextMesh::Reflect(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("color", color);
  v.Field("alignment", alignment);
  v.Field("faceCamera", faceCamera);
  v.Field("richText", richText);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
  v.Field("font", font);
}

}  // namespace engine
