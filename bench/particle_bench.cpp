// What the effects cost a frame: simulating a screenful of bursts (gravity, drag and the life
// curves the cash burst uses) and turning them, with their labels, into camera-facing quads.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/world.h"
#include "render/draw_list_builder.h"

namespace {

// Both benchmarks build this scene first and then time only their own loop. The world owns every
// object, so the camera and the systems are plain pointers that stay valid only while this struct
// lives.
struct Effects {
  engine::World world;
  engine::Camera* camera = nullptr;
  std::vector<engine::ParticleSystem*> systems;

  explicit Effects(int count) {
    engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->transform().SetPosition({0, 19, -13});
    cameraObject->transform().SetEulerAngles({55, 0, 0});
    camera = cameraObject->AddComponent<engine::Camera>();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* object = world.CreateGameObject("CashBurst");
      // Five effects to a row, 3 units apart: i = 7 lands at x = 2 * 3 - 6 = 0, z = 1 * 3 = 3.
      object->transform().SetPosition({(i % 5) * 3.0f - 6, 1, (i / 5) * 3.0f});
      auto* fx = object->AddComponent<engine::ParticleSystem>();
      fx->looping = true;
      fx->duration = 1;
      fx->rateOverTime = 20;
      fx->bursts = {{0, 30}};
      // No life outlasts the warm-up below: 90 steps of 1/60 s make 1.5 s, longer than both the 1
      // s cycle and the 1.2 s upper lifetime.
      fx->startLifetime = {0.8f, 1.2f};
      fx->startSpeed = {4, 7};
      fx->gravityModifier = 1.4f;
      fx->drag = 0.3f;
      fx->simulationSpace = engine::ParticleSimulationSpace::World;
      fx->colorOverLifetime = {engine::Color::White(), engine::Color::White(), {1, 1, 1, 0}};
      fx->sizeOverLifetime = {0.6f, 1, 0.8f};
      systems.push_back(fx);
    }
    // Past the first cycle, so the numbers alive are the steady ones.
    for (int frame = 0; frame < 90; ++frame) Simulate();
  }
  void Simulate() {
    for (engine::ParticleSystem* fx : systems) fx->Simulate(1.0f / 60);
  }
  int Alive() const {
    int alive = 0;
    for (const engine::ParticleSystem* fx : systems) alive += fx->particleCount();
    return alive;
  }
};

void SimulateEffects(benchmark::State& state) {
  Effects effects(static_cast<int>(state.range(0)));
  for (auto _ : state) effects.Simulate();
  // Read once after the loop, so it is the count after the last step and not an average.
  state.counters["particles"] = effects.Alive();
}
BENCHMARK(SimulateEffects)->ArgName("effects")->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

void BuildEffectQuads(benchmark::State& state) {
  Effects effects(static_cast<int>(state.range(0)));
  render::DrawListBuilder builder;
  render::DrawList list;
  for (auto _ : state) {
    // Nothing simulates inside this loop, so each iteration builds quads from the same particles,
    // and the counters read afterwards hold for every pass.
    builder.Build(effects.world, *effects.camera, {540, 960}, list);
    benchmark::DoNotOptimize(list.quadVertices.data());
  }
  state.counters["quads"] = static_cast<double>(list.quadCount());
  state.counters["draw_calls"] = list.drawCalls;
}
BENCHMARK(BuildEffectQuads)->ArgName("effects")->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
