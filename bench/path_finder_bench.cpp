// How long an AI worker's path across a level-sized grid takes to plan: 60 x 100 nodes with
// building-like blocks in the way, from one corner to the other.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/grid_graph.h"

namespace {

engine::GridGraph LevelGrid() {
  engine::GridGraph grid;
  grid.Configure({{0, 0, 0}, 60, 100, 1.0f, 0.4f});
  for (int bz = 8; bz < 92; bz += 16) {
    for (int bx = 6; bx < 54; bx += 14) {
      for (int z = bz; z < bz + 9; ++z) {
        for (int x = bx; x < bx + 8; ++x) grid.SetWalkable(x, z, false);
      }
    }
  }
  return grid;
}

void BM_FindPathAcrossLevel(benchmark::State& state) {
  engine::GridGraph grid = LevelGrid();
  std::vector<engine::Vector3> path;
  for (auto _ : state) {
    grid.FindPath({-29, 0, -49}, {29, 0, 49}, path);
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(BM_FindPathAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
