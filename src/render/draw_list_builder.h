#pragma once
// DrawListBuilder: turns the live, active renderers of a world into a camera's DrawList.
// Opaque meshes that share a mesh and a shading (a material but for its colour) become one
// instanced batch; see-through meshes and sprites are sorted back to front; casters get a blob
// shadow on the ground; 3D labels and particles become camera-facing quads; whatever lies outside the camera's view by
// its bounding ball is left out. Given a view guard, it fades what hides the player (occluder_fade.h) and fits
// labels and camera-facing pictures to the screen and the HUD (label_screen_fit.h). In steady state a build
// allocates nothing: the builder and the list keep their buffers. It reads the object tree and never changes
// it; drawing is the backend's.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/primitive_type.h"
#include "render/draw_list.h"
#include "render/label_screen_fit.h"
#include "render/occluder_fade.h"
#include "render/screen_projection.h"
#include "render/view_guard.h"
#include "render/world_quad_builder.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class World;
}  // namespace engine

namespace render {

class Frustum;

class DrawListBuilder {
 public:
  DrawListBuilder() = default;
  DrawListBuilder(const DrawListBuilder&) = delete;
  DrawListBuilder& operator=(const DrawListBuilder&) = delete;

  // Height of the ground that blob shadows lie on.
  void SetGroundHeight(float y) { groundHeight_ = y; }
  void SetCulling(bool enabled) { culling_ = enabled; }
  // The atlas the 3D labels draw their glyphs from; the builder has its own until given one.
  void SetGlyphAtlas(GlyphAtlas& atlas) { quads_.SetGlyphAtlas(atlas); }
  // What the next builds keep in view; null (the default) guards nothing. The guard stays the
  // caller's and must outlive the builds it is set for.
  void SetGuard(const ViewGuard* guard) { guard_ = guard; }
  const OccluderFade& occluders() const { return occluders_; }

  void Build(engine::World& world, const engine::Camera& camera, const engine::Vector2& screenSize, DrawList& out);

  // The world's active cameras, the lowest depth (drawn first) first.
  static void CollectCameras(engine::World& world, std::vector<engine::Camera*>& out);

 private:
  // One mesh-and-shading pair seen in some recent build, with its opaque instances of this one.
  struct Slot {
    engine::PrimitiveType mesh;
    engine::Material material;
    int next = -1;  // the next slot with the same hash
    unsigned usedInBuild = 0;
    std::vector<Instance> instances;
  };

  int SlotFor(engine::PrimitiveType mesh, const engine::Material& material);
  void AddMesh(const engine::MeshRenderer& renderer, const Frustum& frustum, DrawList& out);
  void AddSprite(const engine::SpriteRenderer& renderer, const Frustum& frustum, DrawList& out);
  void AddShadow(const engine::Matrix4x4& world, float footprint, const Frustum& frustum, DrawList& out);
  void SetLight(const engine::Light* light, DrawList& out) const;
  void BeginGuard(const engine::World& world, const engine::Vector2& screenSize, const DrawList& out);
  float SpriteAlpha(const engine::Matrix4x4& world, const engine::Vector2& size) const;
  void EmitBatches(DrawList& out);
  void ForgetStaleSlots();

  float groundHeight_ = 0;
  bool culling_ = true;
  unsigned build_ = 0;
  engine::Vector3 cameraPosition_{0};
  engine::Vector3 cameraForward_{0, 0, 1};

  std::unordered_map<std::size_t, int> slotByHash_;
  std::vector<std::unique_ptr<Slot>> slots_;  // owned apart, so the list's material pointers hold
  std::vector<int> usedSlots_;                // this build's slots, in the order first met
  std::unordered_set<std::string> spriteNames_;
  WorldQuadBuilder quads_;
  const ViewGuard* guard_ = nullptr;
  OccluderFade occluders_;
  ScreenProjection projection_;
  LabelScreen labelScreen_;
};

}  // namespace render
