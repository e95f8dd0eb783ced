#pragma once
// Font: a TrueType face read with stb_truetype, for measuring text. It answers advances,
// kerning, ascent, descent and line height at any size (sizes are em sizes in canvas units) and
// renders signed-distance glyphs for whoever draws. It does not lay out lines (TextLayout does)
// nor keep textures. A missing or unreadable file is a logged error and no font, never a crash.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class Font {
 public:
  // The face every label uses unless it names another: DejaVu Sans Bold where Debian puts it.
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Null, with a logged error, when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  // A font by path (empty for the default), loaded once per process and kept; null when it
  // cannot be loaded (the error is logged the first time only).
  static const Font* Shared(const std::string& path = {});

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  bool HasGlyph(char32_t codepoint) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // below the baseline: negative
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

  struct SdfGlyph {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;      // from the pen position to the bitmap's top-left, y down
    std::vector<std::uint8_t> pixels;  // 128 on the outline, brighter inside
  };
  // Empty for glyphs without an outline (a space).
  SdfGlyph RenderSdf(char32_t codepoint, float pixelSize, int padding) const;

 private:
  struct Face;
  explicit Font(std::string path);
  float EmAdvance(char32_t codepoint) const;

  std::string path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;
  float emScale_ = 0;                             // font units to ems
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // in ems
  std::array<float, 256> latinAdvances_{};        // in ems; the common case skips the cmap search
};

}  // namespace engine::ui
