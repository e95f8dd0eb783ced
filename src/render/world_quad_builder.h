#pragma once
// WorldQuadBuilder: turns the 3D labels and particle systems one camera sees into world-space
// quads for the draw list. A label becomes one quad per glyph from the glyph atlas, turned to
// the camera or lying in its object's plane; a particle becomes one quad turned to the camera,
// sized, spun and tinted by its system's life curves. Items are sorted by sorting order, then
// back to front; quads keep their order within an item. In steady state it allocates nothing.
// It reads components and never changes them, except that labels lay themselves out on demand.
// Given the screen, it keeps each label readable there (label_screen_fit.h): moved inside the
// screen and off the player, faded under the HUD.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "render/glyph_atlas.h"
#include "render/label_screen_fit.h"
#include "render/sprite_atlas.h"
#include "render/world_quad.h"

namespace engine {
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace render {

struct DrawList;
class Frustum;
class ScreenProjection;

class WorldQuadBuilder {
 public:
  WorldQuadBuilder();
  WorldQuadBuilder(const WorldQuadBuilder&) = delete;
  WorldQuadBuilder& operator=(const WorldQuadBuilder&) = delete;

  // Several builders may draw from one atlas, so the backend keeps one texture; by default
  // each has its own.
  void SetGlyphAtlas(GlyphAtlas& atlas) { atlas_ = &atlas; }
  const GlyphAtlas& atlas() const { return *atlas_; }

  void Begin(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation, bool culling);
  // Fits this build's labels to the screen; both stay the caller's and must outlive the build.
  // Without it labels stand where their objects put them.
  void FitToScreen(const ScreenProjection* projection, const LabelScreen* screen) {
    projection_ = projection;
    labelScreen_ = screen;
  }
  void AddText(engine::TextMesh& text, const Frustum& frustum);
  engine::Matrix4x4 Upright(const engine::Matrix4x4& place) const;
  void AddParticles(const engine::ParticleSystem& system, const Frustum& frustum);
  // Sorts this build's items into the list.
  void Finish(DrawList& out);

 private:
  struct Item {
    int sortingOrder = 0;
    float depth = 0;
    std::uint32_t order = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
  };

  void BeginItem(int sortingOrder, const engine::Vector3& origin);
  void EndItem();
  void FitLastLabel(const engine::Vector3& anchor, bool facesCamera);
  void AddQuad(const engine::Vector3 (&corners)[4], const engine::Vector4& uv, const engine::Color& color,
               const engine::Color& outline, WorldQuadShape shape, float outlineEdge);

  GlyphAtlas ownAtlas_;
  GlyphAtlas* atlas_ = &ownAtlas_;
  const SpriteAtlas* sprites_;
  engine::Vector3 cameraPosition_{0};
  engine::Vector3 cameraForward_{0, 0, 1};
  engine::Quaternion cameraRotation_{1, 0, 0, 0};
  bool culling_ = true;
  const ScreenProjection* projection_ = nullptr;
  const LabelScreen* labelScreen_ = nullptr;
  std::vector<WorldQuadVertex> vertices_;
  std::vector<Item> items_;
};

}  // namespace render
