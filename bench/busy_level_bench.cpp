// Level 1 at its busiest, the frame the whole game has to fit: every facility bought, the dorms'
// beds and the game rooms' arenas full, ten cars on the road. It measures the simulation of one
// frame (headless draws nothing) and the heap allocations that frame makes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "allocation_counter.h"
#include "busy_level.h"

namespace {

using bench::BusyLevel;
using bench::kDt;
using bench::kRefillFrames;

double Median(std::vector<double>& values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The target is on the median frame, so each frame is timed on its own as well.
void BM_BusyLevelOneFrame(benchmark::State& state) {
  BusyLevel level("arena-busy-level-bench");
  if (!level.guidePlayed()) {
    state.SkipWithError("the built-in player did not finish the guide");
    return;
  }
  long allocations = 0;
  int occupied = 0;
  std::vector<double> frameMicros;
  for (auto _ : state) {
    long before = bench::allocations;
    auto start = std::chrono::steady_clock::now();
    level.host().Frame(kDt);
    frameMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    allocations += bench::allocations - before;
    if (frameMicros.size() % kRefillFrames == 0) {
      state.PauseTiming();
      occupied += level.Occupied();
      level.Refill();
      state.ResumeTiming();
    }
  }
  double samples = std::max<double>(1, static_cast<double>(frameMicros.size() / kRefillFrames));
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["median_frame_us"] = Median(frameMicros);
  state.counters["cars"] = level.Cars();
  state.counters["rooms_bought"] = level.Bought();
  state.counters["followers_in_rooms"] = occupied / samples;
}
BENCHMARK(BM_BusyLevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
