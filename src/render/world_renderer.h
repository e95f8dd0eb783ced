#pragma once
// WorldRenderer: draws a whole frame of a world through a backend: every active camera in
// depth order, each with its own draw list builder so that cameras seeing different things
// (the world, the UI) keep their batches warm; their 3D labels share one glyph atlas. It owns the lists between frames;
// the backend owns everything on the GPU.

#include <memory>
#include <vector>

#include "render/draw_list.h"
#include "render/draw_list_builder.h"
#include "render/glyph_atlas.h"
#include "render/view_guard.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace render {

class RenderBackend;

class WorldRenderer {
 public:
  // Draws the frame at this size in pixels and returns its draw calls. A world without a
  // camera draws nothing, as a game without a camera shows nothing.
  int Render(engine::World& world, RenderBackend& backend, int width, int height);
  // Height of the ground that blob shadows lie on, for every camera.
  void SetGroundHeight(float y);
  // What `camera`'s picture keeps in view from the next frame on (view_guard.h); the other
  // cameras, and every camera while `camera` is null, draw unguarded.
  void SetGuard(const engine::Camera* camera, const ViewGuard& guard);

 private:
  struct View {
    DrawListBuilder builder;
    DrawList list;
  };

  float groundHeight_ = 0;
  const engine::Camera* guarded_ = nullptr;
  ViewGuard guard_;
  GlyphAtlas atlas_;  // one for every camera's 3D labels, so the backend keeps one texture
  std::vector<engine::Camera*> cameras_;
  std::vector<std::unique_ptr<View>> views_;
};

}  // namespace render
