#pragma once
// Exact tests between placed collider shapes: whether two shapes overlap (trigger zones,
// overlap queries), and the contact that pushes a capsule out of another shape (the character
// controller). Touching counts as overlapping. No contact manifolds, no rotation response:
// nothing here simulates; Bullet does that for rigid bodies.

#include "engine/collision_shapes.h"

namespace engine {

bool Overlaps(const WorldShape& a, const WorldShape& b);

struct Contact {
  Vector3 normal{0, 1, 0};         // from the other shape towards the capsule
  float depth = 0;                 // how far the capsule must move along the normal to be clear
  Vector3 point{0};                // the touching point on the other shape
  Vector3 surfaceNormal{0, 1, 0};  // the other shape's own face there (the most upward one at
                                   // a box's edge), which tells a step's edge from a steep face
};

// The contact of the capsule p0-p1 (radius r) with `other`, if they overlap.
bool CapsuleContact(const Vector3& p0, const Vector3& p1, float radius, const WorldShape& other, Contact& out);

}  // namespace engine
