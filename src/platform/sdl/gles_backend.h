#pragma once
// GlesBackend: draws render's draw lists with OpenGL ES 3.0 in the current context. The
// primitive meshes go to the GPU once; each frame the instances go up in one buffer, every
// opaque batch is one instanced draw, the blob shadows one more, and the see-through items
// follow back to front with blending, neighbours that share a mesh and shading drawn together
// (sprites from the sprite atlas, sliced at their drawn size, by the sprite pass), then the 3D
// labels and particles in one more.
// The UI pass goes last, blended over everything without depth: one draw per run of quads that
// share a mask clip, the glyph atlas uploaded again only when it changed.
// It does not own the context or the window: make it after the window, drop it before.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/primitive_type.h"
#include "platform/sdl/gles_glyph_texture.h"
#include "platform/sdl/gles_program.h"
#include "platform/sdl/gles_quad_buffer.h"
#include "platform/sdl/gles_sprite_pass.h"
#include "platform/sdl/gles_world_quad_pass.h"
#include "render/draw_list.h"
#include "render/render_backend.h"

namespace platform {

class GlesBackend final : public render::RenderBackend {
 public:
  GlesBackend();
  ~GlesBackend() override;
  GlesBackend(const GlesBackend&) = delete;
  GlesBackend& operator=(const GlesBackend&) = delete;

  // False when the shaders did not build (the log says why): nothing would be drawn.
  bool ready() const {
    return meshProgram_.valid() && shadowProgram_.valid() && uiProgram_.valid() && spritePass_.ready();
  }

  void BeginFrame(int width, int height) override;
  void Draw(const render::DrawList& list) override;
  void EndFrame() override;
  void SetUiPass(const render::UiDrawList* list) override { uiPass_ = list; }
  // The frame just ended, rows from the top; only until the window presents it.
  bool ReadPixels(render::Image& out) override;
  int drawCalls() const override { return lastDrawCalls_; }

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
  };

  void UploadMeshes();
  void UploadInstances(const render::DrawList& list);
  void UseMeshProgram(const render::DrawList& list);
  void SetShading(const engine::Material* material);
  void DrawInstances(const GpuMesh& mesh, std::size_t firstInstance, std::size_t count);
  void DrawOpaque(const render::DrawList& list);
  void DrawShadows(const render::DrawList& list);
  void DrawTransparent(const render::DrawList& list);
  void DrawUi(const render::UiDrawList& list);

  GlesProgram meshProgram_;
  GlesProgram shadowProgram_;
  GlesProgram uiProgram_;
  GlesWorldQuadPass worldQuads_;
  GlesSpritePass spritePass_;
  std::array<GpuMesh, engine::kPrimitiveTypeCount> meshes_{};
  GpuMesh shadowQuad_;
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;

  // Where this list's shadows and see-through items start in the instance buffer.
  std::size_t shadowBase_ = 0;
  std::size_t transparentBase_ = 0;
  std::vector<render::Instance> shadowInstances_;
  std::vector<render::Instance> transparentInstances_;

  const render::UiDrawList* uiPass_ = nullptr;
  GlesQuadBuffer uiQuads_;
  GlesGlyphTexture uiGlyphs_;

  int width_ = 0;
  int height_ = 0;
  bool cleared_ = false;
  int frameDrawCalls_ = 0;
  int lastDrawCalls_ = 0;
};

}  // namespace platform
