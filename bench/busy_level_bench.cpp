// Level 1 at its busiest, the frame the whole game has to fit: every facility bought, the dorms'
// beds and the game rooms' arenas full, ten cars on the road; and map 3, the busiest map. It measures the simulation of
// one frame (headless draws nothing) and the heap allocations that frame makes.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "allocation_counter.h"
#include "busy_level.h"
#include "frame_sampler.h"

namespace {

using bench::BusyLevel;
using bench::kDt;
using bench::kRefillFrames;

// The target is on the median frame, so each frame is timed on its own as well.
void BusyFrames(benchmark::State& state, BusyLevel& level) {
  if (!level.guidePlayed()) {
    state.SkipWithError("the built-in player did not finish the guide, or the map was not reached");
    return;
  }
  int occupied = 0;
  bench::FrameSampler sampler;
  for (auto _ : state) {
    sampler.Sample([&] { level.host().Frame(kDt); });
    if (sampler.frames() % kRefillFrames == 0) {
      state.PauseTiming();
      occupied += level.Occupied();
      level.Refill();
      state.ResumeTiming();
    }
  }
  double samples = std::max<double>(1, static_cast<double>(sampler.frames() / kRefillFrames));
  sampler.Report(state);
  state.counters["cars"] = level.Cars();
  state.counters["rooms_bought"] = level.Bought();
  state.counters["followers_in_rooms"] = occupied / samples;
}

void BM_BusyLevelOneFrame(benchmark::State& state) {
  BusyLevel level("arena-busy-level-bench");
  BusyFrames(state, level);
}
BENCHMARK(BM_BusyLevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Old town: the dearest map, its walls and houses the most scenery of any.
void BM_BusyMapThreeFrame(benchmark::State& state) {
  BusyLevel level("arena-busy-map-3-bench", 3);
  BusyFrames(state, level);
}
BENCHMARK(BM_BusyMapThreeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
