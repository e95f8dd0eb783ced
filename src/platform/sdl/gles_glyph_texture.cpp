/*
 * Keeps one GL texture in step with a glyph atlas, comparing address, version and height with
 * those of the last upload to choose between no upload, overwriting and new storage.
 */
#include "platform/sdl/gles_glyph_texture.h"

#include <GLES3/gl3.h>

#include "render/glyph_atlas.h"

namespace platform {

GlesGlyphTexture::GlesGlyphTexture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The default filter expects mipmaps, and only level 0 is ever uploaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlesGlyphTexture::~GlesGlyphTexture() { glDeleteTextures(1, &texture_); }

void GlesGlyphTexture::Bind(const render::GlyphAtlas& atlas) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (&atlas == atlas_ && atlas.version() == version_) return;
  // Rows are one byte per texel and tightly packed; the default alignment of 4 would read a 510
  // wide row as 512 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (&atlas != atlas_ || atlas.height() != height_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data());
  }
  atlas_ = &atlas;
  height_ = atlas.height();
  version_ = atlas.version();
}

}  // namespace platform
