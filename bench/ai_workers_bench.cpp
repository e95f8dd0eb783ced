// Level 1 with everything bought and twenty hired workers, each leading a full queue: the frame
// the workers' rounds have to fit, the heap allocations that frame makes, one path across the
// whole level, and the re-scan of the path grid that follows every unlock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "allocation_counter.h"
#include "app/game_host.h"
#include "engine/grid_path_finder.h"
#include "engine/transform.h"
#include "frame_sampler.h"
#include "framework/data_table_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/follower_cache_data.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWorkers = 20;
// The kind of the employees shop's worker offer.
constexpr int kWorkerActId = 4;
// Opposite corners of level 1's streets, for a path across all of it.
const engine::Vector3 kSouthWest{-24, 0, -8};
const engine::Vector3 kNorthEast{24, 0, 86};

// A worker's queue filled to his capacity with homeless people, in two columns behind him.
std::vector<game::FollowerCacheData> FullQueue(const engine::Vector3& at, int capacity) {
  std::vector<game::FollowerCacheData> queue;
  for (int i = 0; i < capacity; ++i) {
    const engine::Vector3 offset{(i % 2 == 0 ? -0.6f : 0.6f), 0, -1.2f * static_cast<float>(1 + i / 2)};
    queue.emplace_back(game::ActType::HomelessCharacter, at + offset, engine::Quaternion(1, 0, 0, 0), offset, offset,
                       -1, true, 0);
  }
  return queue;
}

// Level 1 with its guide played, everything bought, the player parked where no zone reaches him
// and the workers hired at points along the level.
class WorkedLevel {
 public:
  WorkedLevel() : host_(bench::FreshInstall("arena-ai-workers-bench")) {
    ready_ = game_test::StartGame(host_) && game_test::PlayThroughGuide(host_);
    if (!ready_) return;
    game::LevelEntity& level = *game::LevelEntity::Instance;
    level.player()->transform().SetPosition({30, 0, -10});
    for (game::UnlockableItem* item : level.gameObject().GetComponentsInChildren<game::UnlockableItem>(true)) {
      item->SetUnlockRemainCount(0, true, false, false);
    }
    game_test::Frames(host_, 2);
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(kWorkerActId);
    const int capacity = level.BlocksManager()->aiPlayerFollowerCapacity;
    for (int i = 0; i < kWorkers; ++i) {
      const engine::Vector3 at{-15.0f + 1.5f * static_cast<float>(i), 0, 20.0f + 2.5f * static_cast<float>(i)};
      level.AddAIPlayer(row, at, engine::Vector3(0), FullQueue(at, capacity), false);
    }
    // Long enough for every worker and follower to be shown and the rounds to be going.
    game_test::Frames(host_, 10 * 60);
  }

  app::GameHost& host() { return host_; }
  bool ready() const { return ready_; }
  game::GameBlocksManager& blocks() { return *game::LevelEntity::Instance->BlocksManager(); }
  int Workers() const { return static_cast<int>(game::LevelEntity::Instance->aiPlayers().size()); }
  int Carried() const {
    int n = 0;
    for (const auto& worker : game::LevelEntity::Instance->aiPlayers()) {
      if (worker) n += worker->FollowerCount();
    }
    return n;
  }

 private:
  app::GameHost host_;
  bool ready_ = false;
};

void BM_TwentyWorkersOneFrame(benchmark::State& state) {
  WorkedLevel level;
  if (!level.ready()) {
    state.SkipWithError("the built-in player did not finish the guide");
    return;
  }
  long carried = 0;
  bench::FrameSampler sampler;
  for (auto _ : state) {
    sampler.Sample([&] { level.host().Frame(kDt); });
    carried += level.Carried();
  }
  sampler.Report(state);
  state.counters["workers"] = level.Workers();
  state.counters["followers_carried"] =
      benchmark::Counter(static_cast<double>(carried), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwentyWorkersOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_OnePathAcrossTheLevel(benchmark::State& state) {
  WorkedLevel level;
  const engine::GridPathFinder* finder = level.ready() ? level.blocks().PathFinder() : nullptr;
  if (!finder) {
    state.SkipWithError("no path grid");
    return;
  }
  std::vector<engine::Vector3> path;
  bool found = true;
  for (auto _ : state) found = finder->graph().FindPath(kSouthWest, kNorthEast, path) && found;
  state.counters["found"] = found ? 1 : 0;
  state.counters["waypoints"] = static_cast<double>(path.size());
}
BENCHMARK(BM_OnePathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

void BM_RescanThePathGridAfterAnUnlock(benchmark::State& state) {
  WorkedLevel level;
  if (!level.ready() || !level.blocks().PathFinder()) {
    state.SkipWithError("no path grid");
    return;
  }
  for (auto _ : state) level.blocks().ScanAIMap();
  const engine::GridGraph& graph = level.blocks().PathFinder()->graph();
  state.counters["nodes"] = graph.settings().width * graph.settings().depth;
}
BENCHMARK(BM_RescanThePathGridAfterAnUnlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
