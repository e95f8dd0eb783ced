/*
 * Exposes the mesh, material and shadow switch to field visitors.
 */
#include "engine/mesh_renderer.h"

namespace engine {

void MeshRenderer::Reflect(FieldVisitor& v) {
  v.Field("mesh", mesh_);
  v.Field("material", material_);
  v.Field("castShadow", castShadow_);
}

}  // namespace engine
