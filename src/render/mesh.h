#pragma once
// Mesh: vertex and index arrays in the layout a backend uploads as they are (position,
// normal, texture coordinate; 16-bit triangle indices), with the bounds culling needs. It is
// geometry only: no GPU handles, no materials.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace render {

struct Vertex {
  engine::Vector3 position{0};
  engine::Vector3 normal{0};
  engine::Vector2 uv{0};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
  engine::Vector3 boundsMin{0};
  engine::Vector3 boundsMax{0};
  // Radius of the smallest origin-centred ball holding every vertex.
  float boundingRadius = 0;

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Recomputes the bounds from the vertices.
  void UpdateBounds();
};

}  // namespace render
