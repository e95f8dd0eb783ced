#pragma once
// GlyphAtlas: one single-channel texture of signed-distance glyphs shared by every label. Each
// glyph of each font is rendered once, at one reference size, and packed in shelves; text of
// any size is drawn from it, the distance field keeping the edges sharp when scaled. The atlas
// grows taller when full and never evicts. It holds pixels only; the backend uploads them.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine::ui {
class Font;
}

namespace render {

class GlyphAtlas {
 public:
  static constexpr float kReferenceSize = 48;  // pixels per em the glyphs are rendered at
  static constexpr int kPadding = 6;           // distance-field margin around each glyph
  static constexpr int kWidth = 512;

  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // texels, rows from the top
    int offsetX = 0, offsetY = 0;             // pen position to the top-left, y down, at the reference size
    bool empty() const { return width == 0 || height == 0; }
  };

  // The glyph, rendered and packed on first use; an empty glyph for one without an outline.
  const Glyph& Find(const engine::ui::Font& font, char32_t codepoint);

  int width() const { return kWidth; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Changes whenever pixels do, so an uploader knows when to upload again.
  int version() const { return version_; }

 private:
  bool Place(int width, int height, int& x, int& y);
  void Grow();

  std::map<std::pair<const engine::ui::Font*, char32_t>, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kWidth * 256, 0);
  int height_ = 256;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int version_ = 0;
};

}  // namespace render
