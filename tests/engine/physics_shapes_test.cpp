/*
 * Tests the geometry under the physics world directly on WorldShape values, with no world or game
 * objects. Overlap and ray tests run from tables of hand-worked cases, many of them in pairs just
 * inside and just outside the limit. The closest-point and capsule-contact routines face random
 * shapes from fixed seeds instead, and are checked against dense sampling or against Overlaps.
 * Boxes are given by half extents throughout, so a half extent of 1 means a box 2 wide.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/closest_points.h"
#include "engine/narrow_phase.h"
#include "engine/random.h"
#include "engine/ray_tests.h"

using namespace engine;

namespace {

// Turns the box about the vertical axis only; TiltedBox below takes all three angles.
WorldShape Box(const Vector3& center, const Vector3& half, float yawDegrees = 0) {
  return WorldShape::Box(center, glm::mat3_cast(Euler(0, yawDegrees, 0)), half);
}
WorldShape TiltedBox(const Vector3& center, const Vector3& half, const Vector3& euler) {
  return WorldShape::Box(center, glm::mat3_cast(Euler(euler)), half);
}

struct OverlapCase {
  const char* name;
  WorldShape a;
  WorldShape b;
  bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MatchesTheGeometry) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
  // Different shape types may take different paths depending on which comes first, so both orders
  // are tried.
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << "the test must not depend on the order";
}

const Vector3 kUnit(1, 1, 1);

// Touching counts as overlapping: two unit spheres 2 apart overlap. A unit box turned by 45
// degrees reaches sqrt(2) = 1.414 along x, so from 2.45 its corner stops at 1.036, short of the
// other's face at 1, and from 2.35 it gets to 0.936. Two boxes with crossed edges up and down need
// 2 * 1.414 = 2.83 between centres, which 2.9 has and 2.7 has not. The capsule at (1.3, 1.3) is
// 0.3 * 1.414 = 0.424 from the box's edge, under its radius of 0.45; at 1.35 the gap is 0.495.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresTouching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
        OverlapCase{"SpheresApart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"SphereBesideCapsuleMiddle", WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f),
                    WorldShape::Sphere({0.9f, 2, 0}, 0.5f), true},
        OverlapCase{"SphereBeyondCapsuleEnd", WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f),
                    WorldShape::Sphere({0.8f, 5, 0}, 0.5f), false},
        OverlapCase{"CrossedCapsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    WorldShape::Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f), true},
        OverlapCase{"CrossedCapsulesApart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    WorldShape::Capsule({0, 0.7f, -2}, {0, 0.7f, 2}, 0.3f), false},
        OverlapCase{"SphereAtBoxFace", Box({0, 0, 0}, kUnit), WorldShape::Sphere({1.9f, 0, 0}, 1), true},
        // Inside the box's bounds grown by the radius, but off its rounded-out corner.
        OverlapCase{"SphereOffBoxCorner", Box({0, 0, 0}, kUnit), WorldShape::Sphere({1.75f, 1.75f, 0}, 1), false},
        OverlapCase{"SphereNearTurnedBoxCorner", Box({0, 0, 0}, kUnit, 45), WorldShape::Sphere({1.9f, 0, 0}, 0.5f),
                    true},
        OverlapCase{"SphereOffTurnedBoxFace", Box({0, 0, 0}, kUnit, 45), WorldShape::Sphere({1.3f, 0, 1.3f}, 0.4f),
                    false},
        OverlapCase{"CapsuleThroughBox", Box({0, 0, 0}, {0.1f, 1, 1}),
                    WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.01f), true},
        OverlapCase{"CapsuleAlongBoxFace", Box({0, 0, 0}, kUnit),
                    WorldShape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f), true},
        OverlapCase{"CapsuleAboveBoxFace", Box({0, 0, 0}, kUnit),
                    WorldShape::Capsule({-3, 1.6f, 0}, {3, 1.6f, 0}, 0.5f), false},
        // The segment passes the box's edge diagonally: only the edge test sees how close it is.
        OverlapCase{"CapsulePastBoxEdge", Box({0, 0, 0}, kUnit),
                    WorldShape::Capsule({1.3f, 1.3f, -3}, {1.3f, 1.3f, 3}, 0.45f), true},
        OverlapCase{"CapsuleClearOfBoxEdge", Box({0, 0, 0}, kUnit),
                    WorldShape::Capsule({1.35f, 1.35f, -3}, {1.35f, 1.35f, 3}, 0.45f), false},
        OverlapCase{"BoxesSideBySide", Box({0, 0, 0}, kUnit), Box({2, 0, 0}, kUnit), true},
        OverlapCase{"BoxesApart", Box({0, 0, 0}, kUnit), Box({2.05f, 0, 0}, kUnit), false},
        // The turned box's corner points at the other's face: bounds overlap, boxes do not.
        OverlapCase{"TurnedBoxCornerShortOfFace", Box({0, 0, 0}, kUnit), Box({2.45f, 0, 0}, kUnit, 45), false},
        OverlapCase{"TurnedBoxCornerInFace", Box({0, 0, 0}, kUnit), Box({2.35f, 0, 0}, kUnit, 45), true},
        // Separated only along the cross product of two edges.
        OverlapCase{"BoxEdgesCrossingApart", TiltedBox({0, 0, 0}, kUnit, {45, 0, 0}),
                    TiltedBox({0, 2.9f, 0}, kUnit, {0, 0, 45}), false},
        OverlapCase{"BoxEdgesCrossing", TiltedBox({0, 0, 0}, kUnit, {45, 0, 0}),
                    TiltedBox({0, 2.7f, 0}, kUnit, {0, 0, 45}), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The distance from a point to a box, by clamping in the box's frame.
float DistanceToBox(const Vector3& p, const WorldShape& box) { return glm::distance(p, ClosestPointInBox(p, box)); }

// Walks 4001 points along a random segment, takes the smallest distance to the box and holds the
// exact routine to it from both sides. The sampling relies only on clamping a point into the box,
// so it is simple enough to act as the reference.
TEST(ClosestPointsTest, SegmentToBoxDistanceMatchesDenseSampling) {
  Random random(7);
  for (int trial = 0; trial < 300; ++trial) {
    WorldShape box = TiltedBox(random.insideUnitSphere() * 2.0f,
                               {random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f)},
                               {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
    Vector3 a = random.insideUnitSphere() * 5.0f, b = random.insideUnitSphere() * 5.0f;
    float sampled = INFINITY;
    for (int i = 0; i <= 4000; ++i) sampled = std::min(sampled, DistanceToBox(a + (b - a) * (i / 4000.0f), box));
    SegmentBoxProximity near = ClosestPointsOfSegmentAndBox(a, b, box);
    // The result holds a squared distance. When the segment enters the box the distance is taken
    // as 0 and distanceSq is not read.
    float exact = near.intersects ? 0.0f : std::sqrt(near.distanceSq);
    // Sampling can only overestimate, by at most half a sample's spacing.
    float spacing = glm::distance(a, b) / 4000.0f;
    // The true minimum cannot exceed a sampled one. It cannot be much smaller either, because
    // moving along the segment by some length changes the distance to the box by at most that
    // length. The extra 1e-4 is for float rounding.
    EXPECT_LE(exact, sampled + 1e-4f) << "trial " << trial;
    EXPECT_GE(exact, sampled - spacing - 1e-4f) << "trial " << trial;
    // For a segment clear of the box the two returned points must be as far apart as the reported
    // distance, and the second must belong to the box. When they intersect, the points are not
    // checked.
    if (!near.intersects) {
      EXPECT_NEAR(glm::distance(near.onSegment, near.onBox), exact, 1e-4f);
      EXPECT_NEAR(DistanceToBox(near.onBox, box), 0.0f, 1e-4f);
    }
  }
}

// Pushing the capsule out along the contact leaves it touching at most: the controller relies on it.
TEST(CapsuleContactTest, PushingOutByTheDepthSeparatesTheShapes) {
  Random random(11);
  int contacts = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // Even trials meet a tilted box at the origin, odd ones a capsule near it. The tested capsule
    // starts within 2.5 of the origin, so that both contacts and misses turn up.
    WorldShape other =
        trial % 2 == 0
            ? TiltedBox(Vector3(0), {random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f)},
                        {random.Range(0.0f, 90.0f), random.Range(0.0f, 90.0f), 0})
            : WorldShape::Capsule(random.insideUnitSphere(), random.insideUnitSphere(), random.Range(0.2f, 1.0f));
    Vector3 p0 = random.insideUnitSphere() * 2.5f, p1 = p0 + random.insideUnitSphere();
    float radius = random.Range(0.1f, 0.6f);
    Contact contact;
    if (!CapsuleContact(p0, p1, radius, other, contact)) {
      // No contact must mean no overlap, or a caller that only asks for contacts would leave
      // shapes inside each other.
      EXPECT_FALSE(Overlaps(WorldShape::Capsule(p0, p1, radius), other));
      continue;
    }
    ++contacts;
    EXPECT_GT(contact.depth, 0);
    EXPECT_NEAR(glm::length(contact.normal), 1.0f, 1e-4f);
    // The normal points from the other shape towards the capsule. The extra 1e-3 is needed because
    // touching still counts as overlapping, so a push by the bare depth could be reported either
    // way.
    Vector3 out = contact.normal * (contact.depth + 1e-3f);
    EXPECT_FALSE(Overlaps(WorldShape::Capsule(p0 + out, p1 + out, radius), other)) << "trial " << trial;
  }
  // Without enough contacts the checks above would pass having tested next to nothing.
  EXPECT_GT(contacts, 50);
}

// One ray against one shape. For a miss the expected distance and normal are not looked at, so
// those rows leave them at 0 and {}.
struct RayCase {
  const char* name;
  WorldShape shape;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  bool hits;
  float distance;
  Vector3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayShapeTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayShapeTest, FindsTheEntryPoint) {
  const RayCase& c = GetParam();
  RayShapeHit hit;
  // RayHitsShape gets a unit direction here, so that the distance comes out in world units. ASSERT
  // stops the test on a wrong answer, before the fields of a hit that may not exist are read.
  ASSERT_EQ(RayHitsShape(c.origin, Normalized(c.direction), c.maxDistance, c.shape, hit), c.hits);
  if (!c.hits) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f);
}

// Expected distances run to the surface: the sphere at 5 with radius 1 is met at 4, so a limit of
// 3.9 misses it. The capsule's upper cap ends at 1 + 0.5 = 1.5, which is 3.5 below a start at 5. A
// box turned by 45 degrees has its near corner at z = 5 - sqrt(2), and at x = 0.3 the slanted face
// lies 0.3 further back, hence 5.3 - sqrt(2). A ray that starts inside a sphere or box does not
// hit it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    ::testing::Values(
        RayCase{"SphereFront", WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
        RayCase{"SphereTooFar", WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
        RayCase{"SphereBehind", WorldShape::Sphere({-5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        RayCase{"FromInsideSphere", WorldShape::Sphere({0, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        // clang-format off
        RayCase{"CapsuleSide", WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f), {0, 0.5f, 0}, {1, 0, 0}, 100, true,
                4.5f, {-1, 0, 0}},
        RayCase{"CapsuleEndCap", WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f), {5, 5, 0}, {0, -1, 0}, 100, true,
                3.5f, {0, 1, 0}},
        RayCase{"AlongCapsuleAxisMisses", WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f), {5.6f, 5, 0}, {0, -1, 0},
                100, false, 0, {}},
        RayCase{"EndlessRayMissesCapsule", WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f), {0, 0, 0}, {0, 0, 1},
                INFINITY, false, 0, {}},
        // clang-format on
        RayCase{"BoxFace", Box({0, 0, 5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"TurnedBoxFace", Box({0, 0, 5}, {1, 1, 1}, 90), {0.5f, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"TurnedBoxSlantedFace",
                Box({0, 0, 5}, {1, 1, 1}, 45),
                {0.3f, 0, 0},
                {0, 0, 1},
                100,
                true,
                5.3f - std::sqrt(2.0f),
                {0.70710678f, 0, -0.70710678f}},
        RayCase{"BoxTopFromAbove", Box({0, 0, 0}, {2, 0.5f, 2}), {1, 3, 1}, {0, -1, 0}, 100, true, 2.5f, {0, 1, 0}},
        RayCase{"PastTheBox", Box({0, 0, 5}, {1, 1, 1}), {1.1f, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"FromInsideBox", Box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
