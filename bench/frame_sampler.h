#pragma once
// FrameSampler: times one game frame at a time and counts its heap allocations, for benchmarks
// whose target is on the median frame and on a warm frame allocating nothing. It counts every
// operator new made on the calling thread (the game thread) while a sampled frame runs, through
// the allocation counter of allocation_counter.h in the same program; it runs no frame itself.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "allocation_counter.h"

namespace bench {

class FrameSampler {
 public:
  // Runs `frame` once, timed, counting what it allocates.
  template <class F>
  void Sample(F&& frame) {
    const long before = threadAllocations;
    const auto start = std::chrono::steady_clock::now();
    frame();
    const auto end = std::chrono::steady_clock::now();
    const long made = threadAllocations - before;
    allocated_ += made;
    if (made > 0) ++allocatingFrames_;
    // Noted after the count: the sampler's own list is not the frame's.
    micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::size_t frames() const { return micros_.size(); }

  // Adds "allocations/frame", "allocating_frames" (the share of frames that allocated at all)
  // and "median_frame_us" to the benchmark's counters.
  void Report(benchmark::State& state) {
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocated_), benchmark::Counter::kAvgIterations);
    state.counters["allocating_frames"] =
        benchmark::Counter(static_cast<double>(allocatingFrames_), benchmark::Counter::kAvgIterations);
    state.counters["median_frame_us"] = Median();
  }

 private:
  double Median() {
    if (micros_.empty()) return 0;
    auto middle = micros_.begin() + static_cast<std::ptrdiff_t>(micros_.size() / 2);
    std::nth_element(micros_.begin(), middle, micros_.end());
    return *middle;
  }

  std::vector<double> micros_;
  long allocated_ = 0;
  long allocatingFrames_ = 0;
};

}  // namespace bench
