#pragma once
// PrimitiveType: the built-in meshes a MeshRenderer can draw, by the names data uses. The
// meshes themselves are built by the render layer; the engine only names them.

#include "engine/field_visitor.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad, Cone };
inline constexpr int kPrimitiveTypeCount = 7;

}  // namespace engine

template <>
struct engine::EnumNames<engine::PrimitiveType> {
  static constexpr EnumEntry entries[] = {{"Box", 0},   {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3},
                                          {"Plane", 4}, {"Quad", 5},   {"Cone", 6}};
};
