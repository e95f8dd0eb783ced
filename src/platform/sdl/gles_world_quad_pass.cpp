#include "platform/sdl/gles_world_quad_pass.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/gles_world_quad_shaders.h"
#include "render/glyph_atlas.h"

namespace platform {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlesWorldQuadPass::GlesWorldQuadPass() : program_(shaders::kWorldQuadVertex, shaders::kWorldQuadFragment, "world quads") {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const std::size_t stride = sizeof(render::WorldQuadVertex);
  auto attribute = [stride](int location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  };
  attribute(shaders::kQuadPosition, 3, offsetof(render::WorldQuadVertex, position));
  attribute(shaders::kQuadTexCoord, 2, offsetof(render::WorldQuadVertex, uv));
  attribute(shaders::kQuadColor, 4, offsetof(render::WorldQuadVertex, color));
  attribute(shaders::kQuadOutline, 4, offsetof(render::WorldQuadVertex, outline));
  // The shape and the rim's field value sit side by side, read as one pair.
  static_assert(offsetof(render::WorldQuadVertex, outlineEdge) == offsetof(render::WorldQuadVertex, shape) + sizeof(float));
  attribute(shaders::kQuadShape, 2, offsetof(render::WorldQuadVertex, shape));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlesWorldQuadPass::~GlesWorldQuadPass() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteTextures(1, &atlasTexture_);
}

void GlesWorldQuadPass::Upload(const render::DrawList& list) {
  const std::size_t quads = list.quadCount();
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (quads > quadCapacity_) {
    quadCapacity_ = quads * 2;
    glBufferData(GL_ARRAY_BUFFER, quadCapacity_ * 4 * sizeof(render::WorldQuadVertex), nullptr, GL_STREAM_DRAW);
    // Every quad is two triangles over its four corners, so the indices depend on the count only.
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
      for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), GL_STATIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, list.quadVertices.size() * sizeof(render::WorldQuadVertex),
                  list.quadVertices.data());
}

void GlesWorldQuadPass::UploadAtlas(const render::GlyphAtlas& atlas) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  if (&atlas == atlas_ && atlas.version() == atlasVersion_) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (&atlas != atlas_ || atlas.height() != atlasHeight_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data());
  }
  atlas_ = &atlas;
  atlasHeight_ = atlas.height();
  atlasVersion_ = atlas.version();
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
    UploadAtlas(*list.atlas);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glUniform2f(program_.Uniform("uAtlasSize"), static_cast<float>(list.atlas->width()),
                static_cast<float>(list.atlas->height()));
  }
  glUniform1i(program_.Uniform("uSprites"), spriteUnit);
  glUniform2f(program_.Uniform("uSpriteSize"), spriteAtlasSize.x, spriteAtlasSize.y);
  Upload(list);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.quadCount() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace platform
