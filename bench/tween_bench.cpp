// Cost of advancing many running tweens by one frame, and the heap allocations that costs
// (there should be none once the tweens are running).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "allocation_counter.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// Advances every tween once per iteration; the tweens loop for ever so none ends mid-run.
void MeasureUpdates(benchmark::State& state, World& world) {
  world.BeginFrame(kFrame);  // tweens made before a frame start moving in it
  TweenManager& tweens = world.tweens();
  tweens.Update(kFrame, kFrame);
  long before = bench::allocations;
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["allocations/update"] =
      benchmark::Counter(static_cast<double>(bench::allocations - before), benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = kTweens;
}

void MoveTweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = world.CreateGameObject("mover")->transform();
    t.SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    world.tweens().Move(t, t.position() + Vector3(0, 0, 5), 2).SetLoops(-1, LoopType::Yoyo);
  }
  MeasureUpdates(state, world);
}
BENCHMARK(MoveTweens)->Unit(benchmark::kMicrosecond);

void FloatValueTweens(benchmark::State& state) {
  World world;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    world.tweens()
        .To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2)
        .SetLoops(-1, LoopType::Yoyo);
  }
  MeasureUpdates(state, world);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(FloatValueTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
