#pragma once
// GlesSpritePass: the sprite atlas on the GPU and the world's sprites drawn from it. The atlas
// goes up once (with three mip levels, so small icons stay smooth) and is shared with the UI
// pass; each draw list's sprites go up in one vertex buffer, and a run of neighbouring sprites
// in the back-to-front order is one draw. It draws inside the backend's transparent pass and
// leaves blending and depth state as that pass set them.

#include <cstddef>
#include <cstdint>

#include "platform/sdl/gles_program.h"
#include "platform/sdl/gles_quad_buffer.h"
#include "render/draw_list.h"
#include "render/sprite_atlas.h"
#include "render/world_sprite_mesh.h"

namespace platform {

class GlesSpritePass {
 public:
  GlesSpritePass();
  ~GlesSpritePass();
  GlesSpritePass(const GlesSpritePass&) = delete;
  GlesSpritePass& operator=(const GlesSpritePass&) = delete;

  bool ready() const { return program_.valid(); }

  // Binds the atlas to a texture unit, uploading it first if it is not the one up there.
  void BindAtlas(const render::SpriteAtlas& atlas, int unit);
  // Builds and uploads the quads of this list's sprites.
  void Upload(const render::DrawList& list);
  // Draws the sprites among transparent items [first, end), with the program of this pass.
  void Draw(const render::DrawList& list, std::size_t first, std::size_t end);

 private:
  GlesProgram program_;
  render::WorldSpriteMesh mesh_;
  GlesQuadBuffer quads_;
  unsigned texture_ = 0;
  std::uint64_t uploadedSerial_ = 0;  // of the atlas in the texture; serials start at 1
};

}  // namespace platform
