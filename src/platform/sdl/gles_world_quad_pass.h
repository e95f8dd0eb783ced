#pragma once
// GlesWorldQuadPass: draws a draw list's 3D labels and particles, its world-space quads, in one
// blended call over the scene: tested against the depth of what is drawn, writing none of its
// own, seen from either side. Glyphs come from the list's atlas, uploaded again only when the
// atlas or its pixels change. It is part of the GLES backend and lives in the same context.

#include <cstddef>

#include "platform/sdl/gles_glyph_texture.h"
#include "platform/sdl/gles_program.h"
#include "platform/sdl/gles_quad_buffer.h"
#include "render/draw_list.h"

namespace platform {

class GlesWorldQuadPass {
 public:
  GlesWorldQuadPass();
  GlesWorldQuadPass(const GlesWorldQuadPass&) = delete;
  GlesWorldQuadPass& operator=(const GlesWorldQuadPass&) = delete;

  bool ready() const { return program_.valid(); }
  // The draw calls issued: 1, or 0 when the list has no quads. Inline icons sample the sprite
  // atlas the caller has bound to texture unit `spriteUnit`.
  int Draw(const render::DrawList& list, int spriteUnit, const engine::Vector2& spriteAtlasSize);

 private:
  GlesProgram program_;
  GlesQuadBuffer quads_;
  GlesGlyphTexture glyphs_;
};

}  // namespace platform
