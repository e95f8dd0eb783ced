// Cost of one frame of the bus stop manager's drive on level 1's road with a full road of cars
// (every car eases along the road and checks its gap to every other), and the heap allocations
// that costs: a running level does this every frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/game/game_services.h"
#include "allocation_counter.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/road_path.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/data/car_table.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/car_entity.h"

namespace {

void DriveCars(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::World world;
  game_test::GameServices services(world);
  std::unique_ptr<engine::GameObject> road = world.CreateDetached("RoadPath");
  auto* path = road->AddComponent<engine::RoadPath>();
  path->anchors = {{-1.4f, 0, -6}, {-22, 0, -6}, {-26, 0, -2}, {-26, 0, 40}, {-26, 0, 82}, {-22, 0, 86},
                   {0, 0, 86},     {22, 0, 86},  {26, 0, 82},  {26, 0, 40},  {26, 0, -2},  {22, 0, -6}};
  auto* manager = road->AddComponent<game::BusStopManager>();
  manager->roadPath = path;
  world.activeScene().AddRoot(std::move(road));
  world.Step(0.02f);
  game::CarTable row;
  row.MoveSpeed = 9;
  row.Amount = 4;
  float spacing = manager->PathLength() / static_cast<float>(cars);
  for (int i = 0; i < cars; ++i) {
    auto* car = world.CreateGameObject("Car")->AddComponent<game::CarEntity>();
    car->CarSize = {2, 2, 4.2f};
    car->carData = &row;
    car->busStopManager = manager;
    car->ResetPeoples(spacing * static_cast<float>(i));
    manager->carEntityList.emplace_back(car);
  }
  world.BeginFrame(1.0f / 60);
  manager->Updater();
  long before = bench::allocations;
  for (auto _ : state) {
    world.BeginFrame(1.0f / 60);
    manager->Updater();
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations - before), benchmark::Counter::kAvgIterations);
  state.counters["cars"] = cars;
}
BENCHMARK(DriveCars)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
