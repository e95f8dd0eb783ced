#pragma once
// GlesGlyphTexture: the one-channel texture a pass reads a glyph atlas from, linear and clamped
// at its edges. Bind() sends the atlas up only when it is another atlas than last time or its
// pixels changed (a taller atlas is made anew, a changed one overwritten). It draws nothing and
// lives in the GL context it was made in.

namespace render {
class GlyphAtlas;
}

namespace platform {

class GlesGlyphTexture {
 public:
  GlesGlyphTexture();
  ~GlesGlyphTexture();
  GlesGlyphTexture(const GlesGlyphTexture&) = delete;
  GlesGlyphTexture& operator=(const GlesGlyphTexture&) = delete;

  // Leaves the texture bound to texture unit 0.
  void Bind(const render::GlyphAtlas& atlas);

 private:
  unsigned texture_ = 0;
  const render::GlyphAtlas* atlas_ = nullptr;
  int version_ = -1;
  int height_ = 0;
};

}  // namespace platform
