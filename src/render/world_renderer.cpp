/*
 * Keeps one view, a builder with its list, per camera slot and passes each through build and draw
 * inside one backend frame. Ground height and glyph atlas are handed to a view when it is made,
 * while the guard is chosen afresh for every camera on each call of Render.
 */
#include "render/world_renderer.h"

#include "engine/camera.h"
#include "render/render_backend.h"

namespace render {

void WorldRenderer::SetGroundHeight(float y) {
  groundHeight_ = y;
  // Views made later take the height from groundHeight_ in Render.
  for (auto& view : views_) view->builder.SetGroundHeight(y);
}

void WorldRenderer::SetGuard(const engine::Camera* camera, const ViewGuard& guard) {
  guarded_ = camera;
  guard_.hasPlayer = guard.hasPlayer;
  guard_.playerFeet = guard.playerFeet;
  guard_.playerHeight = guard.playerHeight;
  // Assigned into the kept buffer, which grows only when the HUD has more blocks than before.
  guard_.hud.assign(guard.hud.begin(), guard.hud.end());
}

int WorldRenderer::Render(engine::World& world, RenderBackend& backend, int width, int height) {
  DrawListBuilder::CollectCameras(world, cameras_);
  while (views_.size() < cameras_.size()) {
    views_.push_back(std::make_unique<View>());
    views_.back()->builder.SetGroundHeight(groundHeight_);
    views_.back()->builder.SetGlyphAtlas(atlas_);
  }
  backend.BeginFrame(width, height);
  engine::Vector2 screen(static_cast<float>(width), static_cast<float>(height));
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    View& view = *views_[i];
    // Set on every pass, null too: slot i serves whichever camera is collected i-th, which may not
    // be last frame's.
    view.builder.SetGuard(cameras_[i] == guarded_ ? &guard_ : nullptr);
    view.builder.Build(world, *cameras_[i], screen, view.list);
    backend.Draw(view.list);
  }
  backend.EndFrame();
  return backend.drawCalls();
}

}  // namespace render
