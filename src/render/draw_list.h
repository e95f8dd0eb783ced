#pragma once
// DrawList: everything one camera draws in a frame, ready for a backend: the matrices, the
// light, instanced batches of opaque meshes, the see-through items in back-to-front order, and
// one instanced batch of blob shadows. It is plain data built by DrawListBuilder; it does not
// draw, and it holds no GPU handles.
//
// The materials it points at belong to the builder that made it: a list is good until that
// builder builds again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/primitive_type.h"
#include "render/world_quad.h"

namespace render {

class GlyphAtlas;

// One drawn copy of a mesh: where it is and its colour.
struct Instance {
  engine::Matrix4x4 world{1};
  engine::Color color;
};

// Every opaque instance of one mesh with one shading: one instanced draw call.
struct MeshBatch {
  engine::PrimitiveType mesh = engine::PrimitiveType::Box;
  const engine::Material* material = nullptr;
  std::uint32_t firstInstance = 0;  // into DrawList::instances
  std::uint32_t instanceCount = 0;
};

// A blended item: a mesh whose colour is see-through, or a sprite.
struct TransparentItem {
  enum class Kind : std::uint8_t { Mesh, Sprite };
  Kind kind = Kind::Mesh;
  engine::PrimitiveType mesh = engine::PrimitiveType::Quad;
  const engine::Material* material = nullptr;  // meshes only
  const std::string* sprite = nullptr;         // sprites only: the atlas name
  engine::Vector2 size{1};                     // sprites only: drawn size in local units
  engine::Vector4 border{0};                   // sprites only: sliced borders
  engine::Matrix4x4 world{1};
  engine::Color color;
  float depth = 0;          // distance in front of the camera, for the sort
  std::uint32_t order = 0;  // place in the object tree: settles ties, so equal depths never flicker

  // Whether this item can go in one draw with the item before it: sprites all come from the
  // one atlas, meshes need the same mesh and shading. Neighbours only, or the order breaks.
  bool DrawsWith(const TransparentItem& previous) const {
    if (kind != previous.kind) return false;
    return kind == Kind::Sprite || (mesh == previous.mesh && material == previous.material);
  }
};

struct LightData {
  engine::Vector3 direction{0, -1, 0};  // the way the light travels
  engine::Color color;
  float intensity = 1;
  engine::Color ambient{0.5f, 0.5f, 0.5f, 1};
};

struct DrawList {
  engine::Matrix4x4 view{1};
  engine::Matrix4x4 projection{1};
  engine::Vector3 cameraPosition{0};
  engine::Color clearColor;
  LightData light;

  std::vector<MeshBatch> opaque;
  std::vector<Instance> instances;
  std::vector<TransparentItem> transparent;  // farthest first; neighbours may share a draw
  // Flat discs on the ground under the casters, drawn as a unit quad lying on XZ.
  std::vector<engine::Matrix4x4> shadows;
  // 3D labels and particles, four corners a quad, farthest item first; one draw after the
  // see-through items. Glyphs come from `atlas`, which belongs to the builder.
  std::vector<WorldQuadVertex> quadVertices;
  const GlyphAtlas* atlas = nullptr;

  std::size_t quadCount() const { return quadVertices.size() / 4; }

  // Opaque batches, runs of see-through neighbours that draw together, the shadows and the
  // labels-and-particles pass.
  int drawCalls = 0;

  void Clear();
};

}  // namespace render
