/*
 * Uploads a draw list's sprites as one vertex buffer and draws index ranges of it with an atlas
 * texture that is refreshed when the atlas serial changes. Upload has to come before Draw for the
 * same list, because Draw turns item positions into quad ranges through the mesh that Upload
 * built. Draw binds the atlas itself through BindAtlas, which also works alone for a caller with
 * its own program.
 */
#include "platform/sdl/gles_sprite_pass.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "platform/sdl/gles_shaders.h"
#include "render/sprite_table.h"

namespace platform {

namespace {

// Mip levels below this would blend neighbouring sprites across the atlas gutter.
constexpr int kMaxMipLevel = 3;

}  // namespace

GlesSpritePass::GlesSpritePass()
    : program_(shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite"),
      quads_(sizeof(render::SpriteVertex), {{shaders::kSpritePosition, 3, offsetof(render::SpriteVertex, position)},
                                            {shaders::kSpriteTexCoord, 2, offsetof(render::SpriteVertex, uv)},
                                            {shaders::kSpriteColor, 4, offsetof(render::SpriteVertex, color)}}) {
  glGenTextures(1, &texture_);
}

GlesSpritePass::~GlesSpritePass() { glDeleteTextures(1, &texture_); }

void GlesSpritePass::BindAtlas(const render::SpriteAtlas& atlas, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The bind above comes first because callers need the texture on the unit even when nothing is
  // uploaded. The stored serial starts at 0, below every real one, so the first call uploads.
  if (uploadedSerial_ == atlas.serial()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width(), atlas.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  // Set before the mipmaps are generated, so generation stops at level 3 and the texture is
  // complete without smaller levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxMipLevel);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  uploadedSerial_ = atlas.serial();
}

void GlesSpritePass::Upload(const render::DrawList& list) {
  mesh_.Build(list, render::Sprites());
  if (mesh_.quadCount() == 0) return;
  quads_.Upload(mesh_.vertices().data(), mesh_.quadCount());
  glBindVertexArray(0);
}

void GlesSpritePass::Draw(const render::DrawList& list, std::size_t first, std::size_t end) {
  const std::uint32_t from = mesh_.FirstQuad(first), to = mesh_.FirstQuad(end);
  if (to <= from || !ready()) return;
  glUseProgram(program_.handle());
  const engine::Matrix4x4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  const render::SpriteAtlas& atlas = render::Sprites();
  BindAtlas(atlas, 0);
  glUniform1i(program_.Uniform("uSprites"), 0);
  glUniform2f(program_.Uniform("uSpriteSize"), static_cast<float>(atlas.width()), static_cast<float>(atlas.height()));
  quads_.Bind();
  // Each quad takes six indices: quads 10 up to 13 give 18 indices, starting at quad 10's offset.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((to - from) * 6), GL_UNSIGNED_INT,
                 GlesQuadBuffer::IndexOffset(from));
  glBindVertexArray(0);
}

}  // namespace platform
