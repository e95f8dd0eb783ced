/*
 * Reads a TrueType file and answers measurements that are kept in ems and multiplied by the size
 * asked for. Load parses the file and precomputes the vertical metrics and the first 256 advances;
 * Shared adds a process-wide cache on top. The stb_truetype implementation is compiled in here
 * with static linkage, so its symbols stay local.
 */
#include "engine/ui/font.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::ui {

struct Font::Face {
  stbtt_fontinfo info;
};

Font::Font(std::string path) : path_(std::move(path)), face_(std::make_unique<Face>()) {}
// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Font: cannot open the font file '{0}'; text using it will not show.", path);
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<Font> font(new Font(path));
  // The face info points into these bytes rather than copying them, so data_ must stay unchanged
  // for the font's lifetime.
  font->data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const unsigned char* bytes = font->data_.data();
  // An empty file is turned away before the library reads its header.
  int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&font->face_->info, bytes, offset)) {
    Log::Error("Font: '{0}' is not a TrueType font; text using it will not show.", path);
    return nullptr;
  }
  const stbtt_fontinfo& info = font->face_->info;
  // Font units times this give ems. At 2048 units per em, an advance of 1024 becomes 0.5, or 12
  // canvas units at size 24.
  font->emScale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  font->ascent_ = ascent * font->emScale_;
  font->descent_ = descent * font->emScale_;
  font->lineGap_ = lineGap * font->emScale_;
  for (char32_t c = 0; c < font->latinAdvances_.size(); ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
    font->latinAdvances_[c] = advance * font->emScale_;
  }
  return font;
}

const Font* Font::Shared(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  // Held during the load as well, so two threads asking for the same path cannot load it twice.
  // Entries are not erased, which keeps the returned pointers valid.
  std::lock_guard lock(mutex);
  // The conditional makes a temporary string, and binding it to the reference keeps it alive to
  // the end of the function.
  const std::string& key = path.empty() ? std::string(kDefaultPath) : path;
  auto it = fonts.find(key);
  if (it == fonts.end()) it = fonts.emplace(key, Load(key)).first;  // a failure is remembered too
  return it->second.get();
}

bool Font::HasGlyph(char32_t codepoint) const {
  // Glyph index 0 is the font's missing-glyph entry.
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

float Font::EmAdvance(char32_t codepoint) const {
  if (codepoint < latinAdvances_.size()) return latinAdvances_[codepoint];
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * emScale_;
}

float Font::Advance(char32_t codepoint, float size) const { return EmAdvance(codepoint) * size; }

float Font::Kerning(char32_t left, char32_t right, float size) const {
  int kern = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
  return kern * emScale_ * size;
}

Font::SdfGlyph Font::RenderSdf(char32_t codepoint, float pixelSize, int padding) const {
  SdfGlyph glyph;
  float scale = emScale_ * pixelSize;
  constexpr unsigned char kOnEdge = 128;
  // The value drops from 128 at the outline to 0 at the padding's edge: padding 4 gives 32 per
  // pixel, so 2 pixels outside reads 64. Zero padding counts as 1 to avoid dividing by zero.
  float pixelDistScale = static_cast<float>(kOnEdge) / static_cast<float>(padding > 0 ? padding : 1);
  unsigned char* pixels =
      stbtt_GetCodepointSDF(&face_->info, scale, static_cast<int>(codepoint), padding, kOnEdge, pixelDistScale,
                            &glyph.width, &glyph.height, &glyph.offsetX, &glyph.offsetY);
  if (!pixels) return {};
  // Copied out first, because the bitmap belongs to the library and is freed next.
  glyph.pixels.assign(pixels, pixels + glyph.width * glyph.height);
  stbtt_FreeSDF(pixels, nullptr);
  return glyph;
}

}  // namespace engine::ui
