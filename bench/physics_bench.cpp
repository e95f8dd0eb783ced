// Trigger detection for 200 box zones and 1,000 walking capsules over a 60 x 100 m area: one
// fixed step through the engine's grid, and through Bullet's ghost objects on the same scene.
// Also ray casts and controller moves in that scene.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "allocation_counter.h"
#include "trigger_scene.h"

namespace {

using engine::Vector3;

constexpr int kZones = 200;
constexpr int kWalkers = 1000;
constexpr float kWidth = 60;
constexpr float kDepth = 100;

const bench::TriggerScene& Scene() {
  static const bench::TriggerScene scene = bench::MakeTriggerScene(1, kZones, kWalkers, kWidth, kDepth);
  return scene;
}

void BM_TriggerStep_Engine(benchmark::State& state) {
  engine::World world;
  bench::EngineTriggerScene scene(world, Scene());
  std::size_t frame = 0;
  // Warm up once around the loop of walks, so that every buffer has reached its working size.
  for (const auto& positions : Scene().frames) {
    scene.Place(positions);
    scene.Step();
  }
  scene.count = 0;
  long allocationsBefore = bench::allocations;
  for (auto _ : state) {
    scene.Place(Scene().frames[frame++ % Scene().frames.size()]);
    scene.Step();
  }
  state.counters["overlaps/step"] = benchmark::Counter(static_cast<double>(scene.count) / state.iterations());
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(bench::allocations - allocationsBefore) / state.iterations());
}
BENCHMARK(BM_TriggerStep_Engine)->Unit(benchmark::kMicrosecond);

void BM_TriggerStep_BulletGhosts(benchmark::State& state) {
  bench::BulletGhostScene scene(Scene());
  std::size_t frame = 0;
  long count = 0;
  for (auto _ : state) {
    scene.Place(Scene().frames[frame++ % Scene().frames.size()]);
    scene.Step([&](int, int) { ++count; });
  }
  state.counters["overlaps/step"] = benchmark::Counter(static_cast<double>(count) / state.iterations());
}
BENCHMARK(BM_TriggerStep_BulletGhosts)->Unit(benchmark::kMicrosecond);

// A thousand rays across the scene, against zones (as triggers) and walkers.
void BM_Raycast(benchmark::State& state) {
  engine::World world;
  bench::EngineTriggerScene scene(world, Scene());
  scene.Place(Scene().frames[0]);
  scene.Step();
  engine::Random random(9);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 1000; ++i) {
    rays.push_back({{random.Range(0.0f, kWidth), 1.0f, random.Range(0.0f, kDepth)},
                    {random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}});
  }
  long hits = 0;
  for (auto _ : state) {
    for (auto& [origin, direction] : rays) {
      engine::RaycastHit hit;
      hits += world.physics().Raycast(origin, direction, 30.0f, engine::kDefaultRaycastLayers, hit, true);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
  state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits) / (state.iterations() * rays.size()));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// Every walker takes a step through its controller, among the others and a few walls.
void BM_ControllerMoves(benchmark::State& state) {
  engine::World world;
  bench::EngineTriggerScene scene(world, Scene());
  scene.Place(Scene().frames[0]);
  engine::Random random(4);
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* wall = world.CreateGameObject("Wall");
    wall->transform().SetPosition({random.Range(0.0f, kWidth), 1, random.Range(0.0f, kDepth)});
    wall->transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
    wall->AddComponent<engine::BoxCollider>(Vector3(8, 2, 0.3f));
  }
  world.BeginFrame(1.0f / 60);
  std::vector<engine::CharacterController*> controllers;
  for (engine::Transform* t : scene.walkers())
    controllers.push_back(t->gameObject().GetComponent<engine::CharacterController>());
  float sign = 1;
  for (auto _ : state) {
    for (engine::CharacterController* c : controllers) c->SimpleMove({3 * sign, 0, 2 * sign});
    sign = -sign;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(controllers.size()));
}
BENCHMARK(BM_ControllerMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
