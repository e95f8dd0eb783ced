#include <gtest/gtest.h>

#include <vector>

#include "engine/box_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/grid_graph.h"
#include "engine/grid_path_finder.h"
#include "engine/path_mover.h"
#include "engine/physics_world.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

// A 21 x 21 grid of unit nodes around the origin: node (10, 10) is the origin.
class GridGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { grid.Configure({{0, 0, 0}, 21, 21, 1.0f, 0.4f}); }
  // A wall along x = 0 from z = -6 to z = 6.
  void Wall() {
    for (int z = 4; z <= 16; ++z) grid.SetWalkable(10, z, false);
  }
  static bool CrossesWall(const Vector3& a, const Vector3& b) {
    // Does the segment cross x = 0 within the wall's extent?
    if ((a.x < 0) == (b.x < 0) || a.x == b.x) return false;
    float t = -a.x / (b.x - a.x);
    float z = a.z + (b.z - a.z) * t;
    return z >= -6.5f && z <= 6.5f;
  }

  GridGraph grid;
  std::vector<Vector3> path;
};

TEST_F(GridGraphTest, AnOpenFieldIsOneStraightLeg) {
  ASSERT_TRUE(grid.FindPath({-8, 0, -3}, {7.3f, 0, 5.2f}, path));
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0], Vector3(7.3f, 0, 5.2f));
}

TEST_F(GridGraphTest, APathGoesAroundAWallWithoutCrossingIt) {
  Wall();
  Vector3 from{-5, 0, 0}, to{5, 0, 0};
  ASSERT_TRUE(grid.FindPath(from, to, path));
  EXPECT_GE(path.size(), 2u);
  EXPECT_EQ(path.back(), to);
  Vector3 previous = from;
  for (const Vector3& p : path) {
    EXPECT_FALSE(CrossesWall(previous, p)) << p.x << "," << p.z;
    previous = p;
  }
}

TEST_F(GridGraphTest, DiagonalStepsNeverCutABlockedCorner) {
  // Two blocked nodes touching only at a corner leave no gap to squeeze through.
  grid.SetWalkable(10, 10, false);
  grid.SetWalkable(11, 11, false);
  ASSERT_TRUE(grid.FindPath({0, 0, 1}, {1, 0, 0}, path));
  EXPECT_GE(path.size(), 2u);
  EXPECT_EQ(path.back(), Vector3(1, 0, 0));
}

TEST_F(GridGraphTest, UnreachableAndBlockedGoals) {
  for (int z = 0; z <= 20; ++z) grid.SetWalkable(10, z, false);
  EXPECT_FALSE(grid.FindPath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_TRUE(path.empty());
  // A goal on a blocked node ends at the nearest walkable node instead.
  ASSERT_TRUE(grid.FindPath({-5, 0, 0}, {0, 0, 2}, path));
  EXPECT_EQ(path.back(), Vector3(-1, 0, 2));
  EXPECT_EQ(grid.NearestWalkable({0.2f, 0, 3}), Vector3(1, 0, 3));
}

// The scan sees solid level geometry, but not zones or walkers.
// The scan must block exactly the nodes a sphere query at each node finds a solid collider
// at: turned boxes, balls, a collider reaching past the grid's edge, a grid off the origin.
TEST(GridGraphScanTest, BlocksWhatASphereQueryPerNodeWouldFind) {
  World world;
  struct Placed {
    Vector3 position;
    float yaw;
    Vector3 box;  // zero for a ball
    float ball;
  };
  const Placed placed[] = {{{0.3f, 0, 0.2f}, 30, {1, 2, 5}, 0},       {{-4.7f, 0, 3.1f}, 0, {0.2f, 1, 0.2f}, 0},
                           {{6.2f, 0.5f, -2.4f}, 0, {0, 0, 0}, 1.3f}, {{-12, 0, -9}, 45, {9, 1, 0.6f}, 0},
                           {{3.5f, 2.5f, 5.5f}, 10, {2, 1, 2}, 0},    {{-2, 0.4f, -6}, 0, {0, 0, 0}, 0.05f}};
  for (const Placed& p : placed) {
    GameObject* go = world.CreateGameObject("Obstacle");
    go->transform().SetPosition(p.position);
    go->transform().SetRotation(Euler({0, p.yaw, 0}));
    if (p.ball > 0) {
      go->AddComponent<SphereCollider>(p.ball);
    } else {
      go->AddComponent<BoxCollider>(p.box);
    }
  }
  world.Step(1.0f / 60);
  const GridGraph::Settings grids[] = {{{0, 0, 0}, 21, 21, 1.0f, 0.4f}, {{-3.3f, 0, 1.7f}, 37, 14, 0.45f, 0.35f}};
  for (const GridGraph::Settings& settings : grids) {
    GridGraph grid;
    grid.Configure(settings);
    grid.Scan(world.physics());
    std::vector<Collider*> hits;
    int blocked = 0;
    for (int z = 0; z < settings.depth; ++z) {
      for (int x = 0; x < settings.width; ++x) {
        Vector3 p = grid.NodePosition({x, z}) + Vector3(0, settings.clearance + 0.05f, 0);
        bool hit = world.physics().OverlapSphere(p, settings.clearance, hits) > 0;
        EXPECT_EQ(grid.IsWalkable(x, z), !hit) << "node " << x << "," << z;
        blocked += hit ? 1 : 0;
      }
    }
    EXPECT_GT(blocked, 0);
  }
}

TEST(GridPathFinderTest, TheScanBlocksSolidCollidersOnly) {
  World world;
  GameObject* wall = world.CreateGameObject("Wall");
  wall->AddComponent<BoxCollider>()->SetSize({1, 2, 5});
  GameObject* zone = world.CreateGameObject("Zone");
  zone->transform().SetPosition({5, 0, 0});
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetSize({3, 1, 3});
  trigger->SetIsTrigger(true);
  GameObject* walker = world.CreateGameObject("Walker");
  walker->transform().SetPosition({-5, 1, 0});
  walker->AddComponent<CharacterController>(0.5f, 2.0f);
  GameObject* level = world.CreateGameObject("Level");
  auto* finder = level->AddComponent<GridPathFinder>();
  finder->width = 21;
  finder->depth = 21;
  world.Step(1.0f / 60);
  ASSERT_EQ(GridPathFinder::Active(world), finder);
  const GridGraph& g = finder->graph();
  EXPECT_FALSE(g.IsWalkable(10, 10));  // the wall
  EXPECT_FALSE(g.IsWalkable(10, 12));
  EXPECT_TRUE(g.IsWalkable(15, 10));  // the trigger zone
  EXPECT_TRUE(g.IsWalkable(5, 10));   // the walker
  EXPECT_TRUE(g.IsWalkable(10, 14));  // beyond the wall's end
  world.Destroy(level);
  world.Step(1.0f / 60);
  EXPECT_EQ(GridPathFinder::Active(world), nullptr);
}

TEST(PathMoverTest, AWalkerFindsItsWayAroundAWallAndStopsAtTheDestination) {
  World world;
  GameObject* wall = world.CreateGameObject("Wall");
  wall->AddComponent<BoxCollider>()->SetSize({1, 2, 12});
  auto* finder = world.CreateGameObject("Level")->AddComponent<GridPathFinder>();
  finder->width = 31;
  finder->depth = 31;
  GameObject* walker = world.CreateGameObject("Walker");
  walker->transform().SetPosition({-5, 1, 0});
  walker->AddComponent<CharacterController>(0.4f, 2.0f);
  auto* mover = walker->AddComponent<PathMover>();
  mover->maxSpeed = 6;
  mover->SetDestination({5, 1, 0});
  for (int i = 0; i < 600 && !mover->reachedEndOfPath(); ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(mover->reachedEndOfPath());
  Vector3 p = walker->transform().position();
  EXPECT_NEAR(p.x, 5, 0.3f);
  EXPECT_NEAR(p.z, 0, 0.3f);

  // Stopped, it stays put even with a new destination.
  mover->isStopped = true;
  mover->SetDestination({-5, 1, 0});
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_NEAR(walker->transform().position().x, 5, 0.3f);
}

}  // namespace
