// Costs of the entity manager on the paths the game takes every few frames: showing a batch of
// short-lived entities (money bundles, coins) and hiding them again, from the pool and, for
// comparison, built from their prefab each time; and one frame of OnUpdate over many shown
// entities. A prefab of a dozen objects stands in for a bundle of notes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/entity_logic.h"
#include "framework/entity_manager.h"
#include "framework/event_pool.h"

namespace {

class Bundle : public framework::EntityLogic {
 public:
  float age = 0;
  void OnShow(const framework::UserData&) override { age = 0; }
  void OnUpdate(float elapseSeconds, float) override { age += elapseSeconds; }
};

constexpr const char* kBundle = "Assets/MainGame/Entity/Bundle";

class Bench {
 public:
  explicit Bench(int poolCapacity)
      : folder_(std::filesystem::temp_directory_path() / ("arena_entity_bench_" + std::to_string(::getpid()))) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    std::filesystem::create_directories(folder_ / "Entity");
    std::string notes;
    for (int i = 0; i < 12; ++i)
      notes += (i ? "," : "") + std::string(R"({"name": "Note", "position": [0, )") + std::to_string(i) + ", 0]}";
    std::ofstream(folder_ / "Entity" / "Bundle.json") << R"({"name": "Bundle", "children": [)" << notes << "]}";
    world_.assets().SetRoot(folder_);
    registry_.Register<Bundle>("Bundle");
    root_ = world_.CreateGameObject("Entity");
    entities_ = std::make_unique<framework::EntityManager>(world_, registry_, events_, *root_);
    entities_->AddEntityGroup("Effect", poolCapacity);
  }
  ~Bench() {
    entities_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void Show(int count) {
    for (int id = 1; id <= count; ++id) entities_->ShowEntity(id, "Bundle", kBundle, "Effect");
    Frame();
  }
  void Frame() {
    world_.BeginFrame(1.0f / 60);
    entities_->Update(world_.time().deltaTime, world_.time().unscaledDeltaTime);
    events_.Update();
    world_.EndFrame();
  }
  framework::EntityManager& entities() { return *entities_; }

 private:
  std::filesystem::path folder_;
  engine::World world_;
  engine::ComponentRegistry registry_;
  framework::EventPool events_;
  engine::GameObject* root_ = nullptr;
  std::unique_ptr<framework::EntityManager> entities_;
};

void ShowAndHide(benchmark::State& state, int poolCapacity) {
  int count = static_cast<int>(state.range(0));
  Bench bench(poolCapacity);
  bench.Show(count);  // warms the asset cache and, when pooling, the pool
  bench.entities().HideAllLoadedEntities();
  for (auto _ : state) {
    bench.Show(count);
    bench.entities().HideAllLoadedEntities();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_ShowAndHideFromThePool(benchmark::State& state) { ShowAndHide(state, 1 << 20); }
void BM_ShowAndHideBuiltEachTime(benchmark::State& state) { ShowAndHide(state, 0); }

void BM_OnUpdateOfShownEntities(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Bench bench(0);
  bench.Show(count);
  for (auto _ : state) bench.Frame();
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ShowAndHideFromThePool)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowAndHideBuiltEachTime)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnUpdateOfShownEntities)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
