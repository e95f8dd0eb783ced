/*
 * Takes the box and the radius about the origin in one pass, comparing squared lengths so that one
 * square root is enough; no vertices give zero bounds.
 */
#include "render/mesh.h"

namespace render {

void Mesh::UpdateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = engine::Vector3(0);
    boundingRadius = 0;
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  float radius2 = 0;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
    radius2 = std::max(radius2, glm::length2(v.position));
  }
  boundingRadius = std::sqrt(radius2);
}

}  // namespace render
