/*
 * Draws all of a list's world-space quads with one indexed call, uploading them anew each time, so
 * there is no separate upload step to order. The glyph sampler reads unit 0, so spriteUnit has to
 * be another unit for icons to find their own texture. On return blending is on and face culling
 * off; depth writes are the one state put back.
 */
#include "platform/sdl/gles_world_quad_pass.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "platform/sdl/gles_world_quad_shaders.h"
#include "render/glyph_atlas.h"

namespace platform {

GlesWorldQuadPass::GlesWorldQuadPass()
    : program_(shaders::kWorldQuadVertex, shaders::kWorldQuadFragment, "world quads"),
      quads_(sizeof(render::WorldQuadVertex),
             {{shaders::kQuadPosition, 3, offsetof(render::WorldQuadVertex, position)},
              {shaders::kQuadTexCoord, 2, offsetof(render::WorldQuadVertex, uv)},
              {shaders::kQuadColor, 4, offsetof(render::WorldQuadVertex, color)},
              {shaders::kQuadOutline, 4, offsetof(render::WorldQuadVertex, outline)},
              // The shape and the rim's field value sit side by side, read as one pair.
              {shaders::kQuadShape, 2, offsetof(render::WorldQuadVertex, shape)}}) {
  // The last attribute reads two floats starting at shape, so a member placed between the two
  // would feed the shader a wrong rim value.
  static_assert(offsetof(render::WorldQuadVertex, outlineEdge) ==
                offsetof(render::WorldQuadVertex, shape) + sizeof(float));
}

int GlesWorldQuadPass::Draw(const render::DrawList& list, int spriteUnit, const engine::Vector2& spriteAtlasSize) {
  if (!ready() || list.quadVertices.empty()) return 0;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(program_.handle());
  const engine::Matrix4x4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  if (list.atlas) {
    glyphs_.Bind(*list.atlas);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glUniform2f(program_.Uniform("uAtlasSize"), static_cast<float>(list.atlas->width()),
                static_cast<float>(list.atlas->height()));
  }
  glUniform1i(program_.Uniform("uSprites"), spriteUnit);
  glUniform2f(program_.Uniform("uSpriteSize"), spriteAtlasSize.x, spriteAtlasSize.y);
  quads_.Upload(list.quadVertices.data(), list.quadCount());
  // Relies on Upload leaving the quad buffer's vertex array bound. Ten quads are 40 vertices and
  // 60 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.quadCount() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  // Clearing the depth buffer obeys this mask too, so it has to be on again before the next clear.
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace platform
