/*
 * Checks the shared primitive meshes against the size, winding and shading that drawing relies on.
 * The parameterised tests take each listed kind with its expected bounds, first comparing the box
 * and culling radius, then walking the index list triangle by triangle. The remaining tests look
 * at the facing of the two flat sheets and at vertex counts.
 */
#include "render/primitive_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/field_visitor.h"

using engine::PrimitiveType;
using engine::Vector3;

namespace {

struct MeshCase {
  PrimitiveType type;
  Vector3 min;
  Vector3 max;
  // A flat sheet passes through the origin, so its normal is at right angles to every centroid and
  // the outward test would give 0 instead of a positive number.
  bool solid;  // closed and convex about the origin, as opposed to a flat sheet
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as MeshCase;
// failures then show the kind's name instead of raw bytes.
void PrintTo(const MeshCase& c, std::ostream* os) { *os << engine::EnumName(c.type); }

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshTest, HasTheUnitSizeOfItsKind) {
  const render::Mesh& mesh = render::PrimitiveMesh(GetParam().type);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.boundsMin[axis], GetParam().min[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(mesh.boundsMax[axis], GetParam().max[axis], 1e-5f) << "axis " << axis;
  }
  // The culling ball holds the shape and is no bigger than its box's corner.
  float halfExtent = std::max({GetParam().max.x, GetParam().max.y, GetParam().max.z});
  EXPECT_GE(mesh.boundingRadius, halfExtent - 1e-5f);
  // For the box the radius may lie between 0.5 and the corner distance, about 0.866; a smaller
  // ball could cull a shape still in view.
  EXPECT_LE(mesh.boundingRadius, glm::length(GetParam().max) + 1e-5f);
}

TEST_P(PrimitiveMeshTest, TrianglesAreWellFormedAndFaceOutward) {
  const render::Mesh& mesh = render::PrimitiveMesh(GetParam().type);
  ASSERT_GT(mesh.triangleCount(), 0);
  // The loop reads three indices at a time, so a leftover one or two would make it read past the
  // end.
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
    const render::Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                         &c = mesh.vertices[mesh.indices[i + 2]];
    Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    // This has to stop the test before normalize, since a zero-length vector would turn into NaN.
    ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << i / 3 << " has no area";
    face = glm::normalize(face);
    for (const render::Vertex* v : {&a, &b, &c}) {
      EXPECT_NEAR(glm::length(v->normal), 1, 1e-4f);
      EXPECT_GT(glm::dot(v->normal, face), 0.999f) << "flat shading: every corner carries the face normal";
    }
    Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
    if (GetParam().solid) {
      // For a convex solid around the origin, an outward normal points the same way as the
      // centroid; swapping two corners flips the sign.
      EXPECT_GT(glm::dot(face, centroid), 0) << "triangle " << i / 3 << " faces into the solid";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshTest,
    ::testing::Values(MeshCase{PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      MeshCase{PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      MeshCase{PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, false},
                      MeshCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const auto& info) { return std::string(engine::EnumName(info.param.type)); });

TEST(FlatPrimitiveTest, PlaneFacesUpAndQuadFacesTheViewerBehindIt) {
  for (const render::Vertex& v : render::PrimitiveMesh(PrimitiveType::Plane).vertices) {
    EXPECT_EQ(v.normal, Vector3(0, 1, 0));
  }
  for (const render::Vertex& v : render::PrimitiveMesh(PrimitiveType::Quad).vertices) {
    EXPECT_EQ(v.normal, Vector3(0, 0, -1));
  }
}

TEST(FlatPrimitiveTest, EveryMeshFitsSixteenBitIndices) {
  // Relies on the enum values running from 0 without gaps up to the count.
  for (int i = 0; i < engine::kPrimitiveTypeCount; ++i) {
    // 65536 vertices are still allowed because the highest index is then 65535.
    EXPECT_LE(render::PrimitiveMesh(static_cast<PrimitiveType>(i)).vertices.size(), 65536u);
  }
}

}  // namespace
