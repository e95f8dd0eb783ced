// The glass bridge, duel and tug-of-war rooms at full capacity, and the glass bridge's panes
// shattering on Bullet. Each room is built from its prefab beside level 1's own rooms (no
// shipped level holds them yet), bought, opened to its top capacity and kept full. The room
// benches time the room's own frame (its update: letting people in and the game itself) and,
// for context, the whole level's frame; the shatter bench breaks ten panes at once and times the
// whole frames of the three seconds their pieces live.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "app/game_host.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/transform.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "fresh_install.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/data/character_table.h"
#include "game/minigames/game_mode_c.h"
#include "game/world/entity_extension.h"
#include "game/world/game_room_base.h"
#include "game/world/glass_quad.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Queue places empty as the room plays; they are topped up this often, off the clock.
constexpr int kRefillFrames = 30;
constexpr int kShatteredPanes = 10;
// The pieces of a broken pane are gone within this many frames (three seconds).
constexpr int kShatterFrames = 180;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double ThreadMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The processor time `work` takes on this thread: on a machine shared with other builds, the
// time the thread waited for a core would say nothing about the game.
template <class F>
double MicrosOf(F&& work) {
  const double start = ThreadMicros();
  work();
  return ThreadMicros() - start;
}

// Level 1 started on a fresh install with the room of `prefab` bought beside it.
class RoomSite {
 public:
  RoomSite(const char* save, const char* prefab) : host_(bench::FreshInstall(save)) {
    if (!game_test::StartGame(host_)) return;
    engine::RegisterEngineComponents(registry_);
    game::RegisterGameComponents(registry_);
    engine::GameObject* block = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1");
    engine::GameObject* site = block->CreateChild("BenchRoomSite");
    site->transform().SetPosition({40, 0, -40});
    engine::PrefabInstantiator prefabs(host_.world(), registry_);
    engine::GameObject* go = prefabs.Instantiate(std::string("Assets/MainGame/Entity/Facilities/") + prefab, *site);
    room_ = go ? go->GetComponent<game::GameRoomBase>() : nullptr;
    if (!room_) return;
    Frames(2);
    room_->SetUnlockRemainCount(0, true, false, false);
    // The top of every upgrade line: the most people in the arena and the most VIPs paying.
    for (const auto& [line, levels] : room_->upgradeShopTable)
      room_->SetLevel(line, static_cast<int>(levels.size()) - 1);
    Frames(2);
  }

  bool ready() const { return room_ != nullptr; }
  app::GameHost& host() { return host_; }
  game::GameRoomBase& room() { return *room_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host_.Frame(kDt);
  }
  // Fills every free queue place with a participant standing in it.
  void Refill() {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(
        static_cast<int>(game::ActType::Participant));
    for (int cell = room_->followerCells.FreeCell(); cell >= 0; cell = room_->followerCells.FreeCell()) {
      const int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
          row->SkinPfb, game::Const::EntityGroup::Item,
          {game::ShowParams::Position(room_->followerCells[cell].CellPosition), game::ShowParams::ActData(row)});
      host_.Frame(kDt);
      framework::Entity* entity = game::GF::Entity->GetEntity(id);
      auto* follower = entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
      if (!follower) return;
      room_->AppendFollower(cell, room_->followerCells, *follower, room_->transform().forward(), {}, nullptr, 0);
    }
  }

 private:
  app::GameHost host_;
  engine::ComponentRegistry registry_;
  game::GameRoomBase* room_ = nullptr;
};

// The room updates on the bench's clock instead of the world's, so its share is timed alone.
void BM_RoomAtFullCapacity(benchmark::State& state, const char* prefab) {
  RoomSite site(("arena-room-bench-" + std::string(prefab)).c_str(), prefab);
  if (!site.ready()) {
    state.SkipWithError("the room could not be built");
    return;
  }
  game::GameRoomBase& room = site.room();
  site.Refill();
  site.Frames(10 * 60);  // until the first rounds are under way
  room.SetEnabled(false);
  std::vector<double> roomMicros, frameMicros;
  long allocated = 0;
  int frames = 0;
  double inArena = 0;
  for (auto _ : state) {
    frameMicros.push_back(MicrosOf([&] { site.host().Frame(kDt); }));
    const long before = bench::allocations;
    roomMicros.push_back(MicrosOf([&] { room.OnUpdate(); }));
    allocated += bench::allocations - before;
    if (++frames % kRefillFrames == 0) {
      state.PauseTiming();
      inArena += room.arenaZoneFollowerCells.Count();
      site.Refill();
      state.ResumeTiming();
    }
  }
  state.counters["median_room_us"] = Median(roomMicros);
  state.counters["median_frame_us"] = Median(frameMicros);
  state.counters["room_allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["arena_places"] = room.arenaZoneFollowerCells.Capacity();
  state.counters["people_in_arena"] = inArena / std::max(1, frames / kRefillFrames);
  state.counters["eliminations"] = room.eliminations;
}
BENCHMARK_CAPTURE(BM_RoomAtFullCapacity, glass_bridge, "GameRoomC")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_RoomAtFullCapacity, duels, "GameRoomE")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_RoomAtFullCapacity, tug_of_war, "GameRoomF")->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Ten panes break in one frame; every frame until their pieces are gone is timed whole.
void BM_TenPanesShatter(benchmark::State& state) {
  RoomSite site("arena-glass-shatter-bench", "GameRoomC");
  if (!site.ready()) {
    state.SkipWithError("the room could not be built");
    return;
  }
  auto& bridge = static_cast<game::GameModeC&>(site.room());
  std::vector<game::GlassQuad*> panes;
  for (const auto* column : {&bridge.glassQuadsA, &bridge.glassQuadsB, &bridge.glassQuadsC, &bridge.glassQuadsD}) {
    for (const auto& pane : *column) panes.push_back(pane.get());
  }
  if (static_cast<int>(panes.size()) < kShatteredPanes) {
    state.SkipWithError("the bridge has fewer than ten panes");
    return;
  }
  std::vector<double> frameMicros, firstMicros;
  double worst = 0;
  int unsettled = 0;
  for (auto _ : state) {
    for (int i = 0; i < kShatteredPanes; ++i) panes[static_cast<std::size_t>(i)]->SetIsBreak(true);
    for (int f = 0; f < kShatterFrames; ++f) {
      const double micros = MicrosOf([&] { site.host().Frame(kDt); });
      frameMicros.push_back(micros);
      if (f == 0) firstMicros.push_back(micros);
      worst = std::max(worst, micros);
    }
    for (int i = 0; i < kShatteredPanes; ++i) unsettled += panes[static_cast<std::size_t>(i)]->IsBreak() ? 1 : 0;
  }
  state.counters["median_frame_us"] = Median(frameMicros);
  state.counters["worst_frame_us"] = worst;
  state.counters["frames_over_2ms"] = static_cast<double>(
      std::count_if(frameMicros.begin(), frameMicros.end(), [](double micros) { return micros > 2000; }));
  // The frame the pieces start to fly in, when Bullet takes up the level's colliders.
  state.counters["median_first_frame_us"] = Median(firstMicros);
  state.counters["panes_still_broken_after_3s"] = unsettled;
}
BENCHMARK(BM_TenPanesShatter)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
