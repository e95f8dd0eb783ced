#include "engine/uniform_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/random.h"
#include "engine/ray_tests.h"

using namespace engine;

namespace {

Aabb RandomBox(Random& random, float area, float maxHalf) {
  Vector3 c(random.Range(-area, area), random.Range(0.0f, 3.0f), random.Range(-area, area));
  Vector3 h(random.Range(0.05f, maxHalf), random.Range(0.05f, 2.0f), random.Range(0.05f, maxHalf));
  return {c - h, c + h};
}

std::vector<int> BruteForce(const std::map<int, Aabb>& items, const Aabb& query) {
  std::vector<int> out;
  for (auto& [item, box] : items) {
    if (box.Overlaps(query)) out.push_back(item);
  }
  return out;
}

// Moves, resizes, removes and re-adds items at random (small ones, ones for every level and
// oversize ones, in an area larger than a bucket table so that distant cells share buckets), and checks every
// query against a brute-force scan: each overlapping item exactly once, nothing else.
TEST(UniformGridTest, QueriesMatchABruteForceScanThroughChurn) {
  Random random(3);
  UniformGrid grid(2.0f);
  std::map<int, Aabb> items;
  for (int round = 0; round < 3000; ++round) {
    int item = random.Range(0, 200);
    float maxHalf = random.Chance(0.02f) ? 40.0f : random.Chance(0.05f) ? 12.0f : random.Chance(0.3f) ? 3.5f : 0.6f;
    Aabb box = RandomBox(random, 180.0f, maxHalf);
    float action = random.value();
    if (action < 0.15f) {
      grid.Remove(item);
      items.erase(item);
    } else if (items.count(item)) {
      // Mostly small steps, as walkers make; sometimes a jump to anywhere.
      if (action < 0.8f) {
        Vector3 step(random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f));
        box = {items[item].min + step, items[item].max + step};
      }
      grid.Update(item, box);
      items[item] = box;
    } else {
      grid.Insert(item, box);
      items[item] = box;
    }
    ASSERT_EQ(grid.size(), static_cast<int>(items.size()));
    Aabb query = RandomBox(random, 180.0f, random.Chance(0.1f) ? 150.0f : 3.0f);
    std::vector<int> found;
    grid.Query(query, [&](int i, const Aabb& stored) {
      found.push_back(i);
      EXPECT_EQ(stored.min, items[i].min);
    });
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, BruteForce(items, query)) << "round " << round;

    // A ray walk may visit extra items, but never misses one whose box the ray enters.
    Vector3 origin(random.Range(-200.0f, 200.0f), random.Range(-1.0f, 4.0f), random.Range(-200.0f, 200.0f));
    Vector3 direction = random.onUnitSphere();
    float limit = random.Chance(0.3f) ? INFINITY : random.Range(1.0f, 100.0f);
    std::vector<int> walked;
    grid.QueryRay(origin, direction, limit, [&](int i) { walked.push_back(i); });
    Vector3 inverse(1 / direction.x, 1 / direction.y, 1 / direction.z);
    for (auto& [item, box] : items) {
      if (!RayHitsAabb(origin, inverse, limit, box)) continue;
      ASSERT_NE(std::find(walked.begin(), walked.end(), item), walked.end()) << "round " << round;
    }
  }
}

TEST(UniformGridTest, ChangingTheCellSizeKeepsEverything) {
  Random random(5);
  UniformGrid grid(4.0f);
  std::map<int, Aabb> items;
  for (int i = 0; i < 100; ++i) {
    items[i] = RandomBox(random, 50.0f, 2.0f);
    grid.Insert(i, items[i]);
  }
  grid.SetCellSize(1.0f);
  grid.SetCellSize(-3.0f);  // refused, logged
  EXPECT_EQ(grid.cellSize(), 1.0f);
  Aabb everything{Vector3(-100), Vector3(100)};
  int count = 0;
  grid.Query(everything, [&](int, const Aabb&) { ++count; });
  EXPECT_EQ(count, 100);
}

}  // namespace

namespace {

// Cells 64 apart share a bucket, so an item can jump that far without changing bucket; rays
// must still look for it where it now is.
TEST(UniformGridTest, RaysFindAnItemThatJumpedToACellSharingItsBucket) {
  UniformGrid grid(2.0f);
  Aabb box{{0.5f, 0, 0.5f}, {1.5f, 1, 1.5f}};
  grid.Insert(0, box);
  Vector3 jump(64 * 2.0f, 0, 0);
  grid.Update(0, {box.min + jump, box.max + jump});
  std::vector<int> walked;
  float limit = INFINITY;
  grid.QueryRay({129, 0.5f, -10}, {0, 0, 1}, limit, [&](int i) { walked.push_back(i); });
  EXPECT_NE(std::find(walked.begin(), walked.end(), 0), walked.end());
}

}  // namespace
