/*
 * Looks a glyph up by font and codepoint; on a miss it renders it, packs it on the current shelf
 * and copies its rows into the shared pixels. The version rises after a copy or a growth.
 */
#include "render/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/ui/font.h"

namespace render {

const GlyphAtlas::Glyph& GlyphAtlas::Find(const engine::ui::Font& font, char32_t codepoint) {
  auto key = std::make_pair(&font, codepoint);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  // Stored before rendering, so a blank or too wide glyph is remembered as empty and not rendered
  // again.
  Glyph& glyph = glyphs_[key];
  engine::ui::Font::SdfGlyph sdf = font.RenderSdf(codepoint, kReferenceSize, kPadding);
  if (sdf.width <= 0 || sdf.height <= 0) return glyph;
  if (sdf.width > kWidth) {
    engine::Log::Error("Glyph U+{0} is too wide for the text atlas; it is left out.", static_cast<int>(codepoint));
    return glyph;
  }
  int x = 0, y = 0;
  while (!Place(sdf.width, sdf.height, x, y)) Grow();
  for (int row = 0; row < sdf.height; ++row) {
    std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * kWidth + x],
                &sdf.pixels[static_cast<std::size_t>(row) * sdf.width], sdf.width);
  }
  glyph = {x, y, sdf.width, sdf.height, sdf.offsetX, sdf.offsetY};
  ++version_;
  return glyph;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  // A one-texel gap keeps linear filtering from bleeding a neighbour in.
  if (shelfX_ + width > kWidth) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // A shelf opened above stays open on failure, so the retry after Grow continues from it.
  if (shelfY_ + height > height_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void GlyphAtlas::Grow() {
  height_ *= 2;
  // The row width is fixed, so glyphs already placed keep their x and y.
  pixels_.resize(static_cast<std::size_t>(kWidth) * height_, 0);
  ++version_;
}

}  // namespace render
