#include "engine/bezier_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/road_path.h"
#include "engine/vector_expect.h"
#include "engine/world.h"

using namespace engine;
using engine_test::ExpectNear;

namespace {

// Points along a path come from its sampled length table: a thousandth of a unit is as close as
// it gets.
constexpr float kOnPath = 1e-3f;

// A 20 x 10 rectangle of anchors with straight sides (roundness 0 keeps the handles on the
// anchors, so the loop is exactly the rectangle's outline, 60 long).
BezierPath Rectangle() { return BezierPath({{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {0, 0, 10}}, 0.0f); }

TEST(BezierPathTest, AStraightLoopIsAsLongAsItsOutline) {
  BezierPath path = Rectangle();
  EXPECT_NEAR(path.length(), 60.0f, 1e-3f);
  ExpectNear(path.GetPointAtDistance(5), {5, 0, 0}, kOnPath);
  ExpectNear(path.GetPointAtDistance(25), {20, 0, 5}, kOnPath);
  ExpectNear(path.GetPointAtDistance(40), {10, 0, 10}, kOnPath);
}

TEST(BezierPathTest, DistancesWrapAroundTheLoopBothWays) {
  BezierPath path = Rectangle();
  struct Case {
    float in, wrapped;
  };
  for (Case c : {Case{0, 0}, Case{60, 0}, Case{65, 5}, Case{-5, 55}, Case{125, 5}, Case{-60, 0}}) {
    float apart = std::fabs(path.LoopDistance(c.in) - c.wrapped);
    EXPECT_LT(std::min(apart, path.length() - apart), 1e-3f) << c.in;
    ExpectNear(path.GetPointAtDistance(c.in), path.GetPointAtDistance(c.wrapped), kOnPath);
  }
}

TEST(BezierPathTest, RotationFacesTheDirectionOfTravel) {
  BezierPath path = Rectangle();
  ExpectNear(path.GetRotationAtDistance(5) * vec3::forward, {1, 0, 0}, kOnPath);
  ExpectNear(path.GetRotationAtDistance(25) * vec3::forward, {0, 0, 1}, kOnPath);
  ExpectNear(path.GetRotationAtDistance(45) * vec3::forward, {-1, 0, 0}, kOnPath);
}

TEST(BezierPathTest, TheClosestDistanceFindsTheNearestSide) {
  BezierPath path = Rectangle();
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({7, 0, -3}), 7.0f, 1e-3f);   // beside the first side
  // The nearest point is (20, 0, 4), which is 20 + 4 = 24 along. For the next case the last side
  // starts at 50 and comes down from z = 10, so z = 6 lies at 54.
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({23, 0, 4}), 24.0f, 1e-3f);  // outside the second
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({-2, 0, 6}), 54.0f, 1e-3f);  // beside the last, before the wrap
}

TEST(BezierPathTest, ARoundLoopPassesThroughEveryAnchorSmoothly) {
  std::vector<Vector3> anchors;
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) / 8 * 6.2831853f;
    anchors.push_back({10 * std::cos(a), 0, 10 * std::sin(a)});
  }
  BezierPath path(anchors, 1.0f);
  // Close to a circle of radius 10: within a couple of percent of its circumference.
  EXPECT_NEAR(path.length(), 62.83f, 1.3f);
  for (const Vector3& anchor : anchors) {
    float d = path.GetClosestDistanceAlongPath(anchor);
    ExpectNear(path.GetPointAtDistance(d), anchor, 0.05f);
  }
  // No kinks: the direction turns little between neighbouring points.
  for (float d = 0; d < path.length(); d += 0.5f) {
    // A dot product of 0.98 allows a turn of about 11 degrees. Half a unit on a circle of radius
    // 10 turns by about 3, so a kink at an anchor stands out.
    EXPECT_GT(glm::dot(path.GetDirectionAtDistance(d), path.GetDirectionAtDistance(d + 0.5f)), 0.98f) << d;
  }
}

TEST(BezierPathTest, TooFewAnchorsGiveAnEmptyPath) {
  BezierPath none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.length(), 0);
  EXPECT_EQ(none.LoopDistance(12), 0);
  BezierPath one({{3, 0, 4}});
  ExpectNear(one.GetPointAtDistance(7), {3, 0, 4}, kOnPath);
  EXPECT_EQ(one.GetClosestDistanceAlongPath({9, 0, 9}), 0);
}

TEST(RoadPathTest, ARoadBuildsItsPathInWorldSpaceFromPrefabData) {
  World world;
  GameObject* road = world.CreateGameObject("Road");
  road->transform().SetPosition({100, 0, 0});
  auto* path = road->AddComponent<RoadPath>();
  path->anchors = {{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {0, 0, 10}};
  path->roundness = 0;
  path->Rebuild();
  ExpectNear(path->path().GetPointAtDistance(5), {105, 0, 0}, kOnPath);
  EXPECT_NEAR(path->path().length(), 60.0f, 1e-3f);
}

}  // namespace
