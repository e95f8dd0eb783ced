#pragma once
// The built-in primitive meshes, made once on first use and shared. Sizes follow the usual
// engine primitives: box 1 × 1 × 1, sphere of diameter 1, cylinder and capsule of height 2 and
// radius 0.5 (upright), cone of height 1 and base radius 0.5, all centred on the origin; the
// plane is 10 × 10 on XZ facing up, the quad 1 × 1 on XY facing -Z.
//
// Every face is flat-shaded (each triangle has its own three vertices and its face normal): the
// faceted low-poly look of the game. Triangles wind so that the cross product of their edges
// points out of the shape.

#include "engine/primitive_type.h"
#include "render/mesh.h"

namespace render {

const Mesh& PrimitiveMesh(engine::PrimitiveType type);

}  // namespace render
