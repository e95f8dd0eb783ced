// A change of map as the level-change areas make it, in wall time headless: the game procedure
// left, the shown level hidden, the next one shown (built the first time, from the pool after)
// and started under a new HUD, until its player takes input.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/player_entity.h"
#include "game/data/level_table.h"
#include "game/world/level_entity.h"

namespace map_change_bench {

constexpr float kDt = 1.0f / 60;
constexpr int kMostFrames = 600;

app::CommandLine Options() { return bench::FreshInstall("arena-map-change-bench"); }

void StartLevelOne(app::GameHost& host) {
  game_test::AnswerConsent(host);
  for (int i = 0; i < kMostFrames && (!game::LevelEntity::Instance || !game::LevelEntity::Instance->IsAllReady ||
                                      game::GF::IsPointerOverUIObject({270, 480}));
       ++i) {
    host.Frame(kDt);
  }
  host.world().input().PressPointer({270, 480});
  host.Frame(kDt);
  host.world().input().ReleasePointer({270, 480});
  for (int i = 0; i < 5; ++i) host.Frame(kDt);
}

bool Playing(int levelId) {
  const game::LevelEntity* level = game::LevelEntity::Instance;
  const game::PlayerEntity* player = level ? level->player() : nullptr;
  return level && level->LvData && level->LvData->Id == levelId && level->IsStart && level->IsAllReady && player &&
         player->Ctrlable();
}

// The change itself: asked of the game procedure, then frames until the map is played.
void ChangeTo(app::GameHost& host, int levelId, benchmark::State& state) {
  auto* game = game::GF::Fsm->GetCurrentProcedure<game::GameProcedure>();
  if (!game) {
    state.SkipWithError("the game procedure is not running");
    return;
  }
  game->ChangeLevel(levelId);
  for (int i = 0; i < kMostFrames && !Playing(levelId); ++i) host.Frame(kDt);
  if (!Playing(levelId)) state.SkipWithError("the map was not played after the change");
}

// Both maps shown once already: the one left and the one shown come from the level pool.
void BM_MapChangePooled(benchmark::State& state) {
  app::GameHost host(Options());
  StartLevelOne(host);
  ChangeTo(host, 2, state);
  ChangeTo(host, 1, state);
  int next = 2;
  for (auto _ : state) {
    ChangeTo(host, next, state);
    next = 3 - next;
  }
}
BENCHMARK(BM_MapChangePooled)->Unit(benchmark::kMillisecond);

// The next map shown for the first time: its level is built from its asset.
void BM_MapChangeFirstShow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<app::GameHost>(Options());
    StartLevelOne(*host);
    state.ResumeTiming();
    ChangeTo(*host, 2, state);
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MapChangeFirstShow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace map_change_bench

BENCHMARK_MAIN();
