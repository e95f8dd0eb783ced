#pragma once
// Material: how a mesh is shaded, as a plain value a renderer holds: a colour, an optional
// texture by name, an unlit switch and named float properties ("_FillAmount", "_Grayscale")
// that gameplay sets by name and shaders read by the same name. It owns no GPU state and knows
// nothing of shaders; backends map the names to their uniforms.
//
// The colour travels with each drawn instance, so two materials that differ only in colour
// share their "shading" and can be drawn together in one instanced call.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/field_visitor.h"
#include "engine/math.h"

namespace engine {

struct Material {
  Color color = Color::White();
  std::string texture;  // empty: untextured
  bool unlit = false;
  std::map<std::string, float, std::less<>> floats;

  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);
  bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
  // Drawn with blending, sorted back to front.
  bool isTransparent() const { return color.a < 1; }

  // Everything but the colour: the part of a material that splits instanced draws.
  std::size_t ShadingHash() const;
  bool SameShading(const Material& other) const;

  void Reflect(FieldVisitor& v);
  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
