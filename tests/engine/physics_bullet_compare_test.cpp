#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../bench/trigger_scene.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// The grid and the exact shape tests must find the very pairs Bullet's ghost objects find.
TEST(PhysicsBulletCompareTest, SameOverlapsAsBulletGhostObjects) {
  bench::TriggerScene scene = bench::MakeTriggerScene(2024, 40, 300, 30, 50, 40, 0.3f);
  engine::World world;
  Pairs ours;
  bench::EngineTriggerScene engineScene(world, scene, &ours);
  bench::BulletGhostScene bulletScene(scene);
  std::size_t total = 0;
  for (const auto& frame : scene.frames) {
    ours.clear();
    engineScene.Place(frame);
    engineScene.Step();
    Pairs theirs;
    bulletScene.Place(frame);
    bulletScene.Step([&](int zone, int walker) { theirs.push_back({zone, walker}); });
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    ASSERT_EQ(ours, theirs);
    total += ours.size();
  }
  // The scene is dense enough for the comparison to mean something.
  EXPECT_GT(total, 40u * 20u);
}

}  // namespace
