#pragma once
// MeshRenderer: draws one built-in primitive mesh at its object's transform with a material,
// optionally with a round blob shadow on the ground beneath it. It is data the render layer
// reads each frame; it does no drawing and keeps no GPU state of its own.

#include "engine/component.h"
#include "engine/material.h"
#include "engine/primitive_type.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(PrimitiveType mesh, Material material) : mesh_(mesh), material_(std::move(material)) {}

  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType mesh) { mesh_ = mesh; }
  const Material& material() const { return material_; }
  Material& material() { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }
  bool castShadow() const { return castShadow_; }
  void SetCastShadow(bool cast) { castShadow_ = cast; }

  void Reflect(FieldVisitor& v) override;

 private:
  PrimitiveType mesh_ = PrimitiveType::Box;
  Material material_;
  bool castShadow_ = false;
};

}  // namespace engine
