#include "platform/sdl/gles_sprite_pass.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/gles_shaders.h"
#include "render/game_sprites.h"

namespace platform {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Mip levels below this would blend neighbouring sprites across the atlas gutter.
constexpr int kMaxMipLevel = 3;

}  // namespace

GlesSpritePass::GlesSpritePass() : program_(shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite") {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const std::size_t stride = sizeof(render::SpriteVertex);
  auto attribute = [stride](int location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  };
  attribute(shaders::kSpritePosition, 3, offsetof(render::SpriteVertex, position));
  attribute(shaders::kSpriteTexCoord, 2, offsetof(render::SpriteVertex, uv));
  attribute(shaders::kSpriteColor, 4, offsetof(render::SpriteVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  glGenTextures(1, &texture_);
}

GlesSpritePass::~GlesSpritePass() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteTextures(1, &texture_);
}

void GlesSpritePass::BindAtlas(const render::SpriteAtlas& atlas, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (uploadedSerial_ == atlas.serial()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width(), atlas.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxMipLevel);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  uploadedSerial_ = atlas.serial();
}

void GlesSpritePass::Upload(const render::DrawList& list) {
  mesh_.Build(list, render::GameSprites());
  const std::size_t quads = mesh_.quadCount();
  if (quads == 0) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (quads > quadCapacity_) {
    quadCapacity_ = quads * 2;
    glBufferData(GL_ARRAY_BUFFER, quadCapacity_ * 4 * sizeof(render::SpriteVertex), nullptr, GL_STREAM_DRAW);
    // Two triangles over each quad's four corners: the indices depend on the count only.
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
      for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), GL_STATIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, mesh_.vertices().size() * sizeof(render::SpriteVertex), mesh_.vertices().data());
  glBindVertexArray(0);
}

void GlesSpritePass::Draw(const render::DrawList& list, std::size_t first, std::size_t end) {
  const std::uint32_t from = mesh_.FirstQuad(first), to = mesh_.FirstQuad(end);
  if (to <= from || !ready()) return;
  glUseProgram(program_.handle());
  const engine::Matrix4x4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  const render::SpriteAtlas& atlas = render::GameSprites();
  BindAtlas(atlas, 0);
  glUniform1i(program_.Uniform("uSprites"), 0);
  glUniform2f(program_.Uniform("uSpriteSize"), static_cast<float>(atlas.width()), static_cast<float>(atlas.height()));
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((to - from) * 6), GL_UNSIGNED_INT,
                 Offset(static_cast<std::size_t>(from) * 6 * sizeof(std::uint32_t)));
  glBindVertexArray(0);
}

}  // namespace platform
