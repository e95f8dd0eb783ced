/*
 * Rebuilds the vertex list on each call: every sprite item is cut into quads in its own plane
 * around its centre, and the item's matrix carries the corners into the world.
 */
#include "render/world_sprite_mesh.h"

namespace render {

void WorldSpriteMesh::Build(const DrawList& list, const SpriteAtlas& atlas) {
  vertices_.clear();
  firstQuad_.clear();
  for (const TransparentItem& item : list.transparent) {
    // Stored before the kind test, so an item that is no sprite gets an entry too, equal to the
    // next one's, and indices keep matching the list.
    firstQuad_.push_back(static_cast<std::uint32_t>(quadCount()));
    if (item.kind != TransparentItem::Kind::Sprite) continue;
    const SpriteRegion* sprite = item.sprite ? atlas.Find(*item.sprite) : nullptr;
    const SpriteRegion& region = sprite ? *sprite : atlas.white();
    const engine::Rect rect{-item.size.x / 2, -item.size.y / 2, item.size.x, item.size.y};
    quads_.clear();
    if (sprite && (item.border != engine::Vector4(0) || sprite->sliced())) {
      const engine::Vector4 border = item.border != engine::Vector4(0) ? item.border : sprite->border / kTexelsPerUnit;
      AppendSlicedSprite(region, rect, border, quads_);
    } else {
      AppendSimpleSprite(region, rect, quads_);
    }
    for (const SpriteQuad& quad : quads_) {
      for (int i = 0; i < 4; ++i) {
        const engine::Vector4 at = item.world * engine::Vector4(quad.position[i], 0, 1);
        vertices_.push_back({engine::Vector3(at), quad.uv[i], item.color});
      }
    }
  }
  firstQuad_.push_back(static_cast<std::uint32_t>(quadCount()));
}

}  // namespace render
