#pragma once
// WorldSpriteMesh: the sprites of a draw list as textured quads in world space, ready to upload
// in one buffer: each sprite item's quads follow the ones before it, so a run of neighbouring
// sprites in the back-to-front order is one contiguous range and one draw. Sliced sprites are
// cut at their drawn size (by the renderer's border, or else the atlas border at kTexelsPerUnit),
// so a 4 × 4 zone keeps thin edges; an unknown name draws as a plain rectangle of its colour.
// It builds vertices only; the backend owns the buffers.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "render/draw_list.h"
#include "render/sprite_atlas.h"
#include "render/sprite_geometry.h"

namespace render {

struct SpriteVertex {
  engine::Vector3 position{0};
  engine::Vector2 uv{0};  // atlas texels
  engine::Color color;
};

class WorldSpriteMesh {
 public:
  // Atlas texels per world unit for sliced borders the renderer leaves to the sprite.
  static constexpr float kTexelsPerUnit = 100;

  void Build(const DrawList& list, const SpriteAtlas& atlas);

  const std::vector<SpriteVertex>& vertices() const { return vertices_; }  // four per quad
  std::size_t quadCount() const { return vertices_.size() / 4; }
  // Where a transparent item's quads start; they end where the next item's start (an item that
  // is no sprite has none). The item count itself gives the end of the last one.
  std::uint32_t FirstQuad(std::size_t item) const { return firstQuad_[item]; }

 private:
  std::vector<SpriteVertex> vertices_;
  std::vector<std::uint32_t> firstQuad_;  // one per item, and one past the last
  std::vector<SpriteQuad> quads_;
};

}  // namespace render
