// Level 1 as it is played: a frame of the game procedure with the level's facilities, markers and
// player live while the player pays into an unlock zone, and the assembly of the level record
// that every unlock and every quit writes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"

namespace {

// A fresh save folder per run, so the level starts as a new player finds it.
app::CommandLine Options() { return bench::FreshInstall("arena-level-bench"); }

// Boots to the game procedure with the player standing in the zone of an item that costs more
// than it will ever be paid, so every frame takes a payment step's share of work.
void EnterPayingGame(app::GameHost& host) {
  game_test::AnswerConsent(host);
  for (int i = 0; i < 600 && (!game::LevelEntity::Instance || !game::LevelEntity::Instance->IsAllReady ||
                              game::GF::IsPointerOverUIObject({270, 480}));
       ++i) {
    host.Frame(1.0f / 60);
  }
  host.world().input().PressPointer({270, 480});
  host.Frame(1.0f / 60);
  host.world().input().ReleasePointer({270, 480});
  for (int i = 0; i < 5; ++i) host.Frame(1.0f / 60);
  auto* stop =
      game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1/BusStop_1")->GetComponent<game::UnlockableItem>();
  stop->unlockNeedItemNum = 1 << 30;
  stop->perMinusNum = 1;
  stop->SetUnlockRemainCount(stop->unlockNeedItemNum, true, false, false);
  game::GF::UserData->SetMONEY(1 << 30);
  game::LevelEntity::Instance->player()->transform().SetPosition(stop->UnlockZone()->position());
  for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60);
}

void BM_LevelOneFramePaying(benchmark::State& state) {
  app::GameHost host(Options());
  EnterPayingGame(host);
  for (auto _ : state) host.Frame(1.0f / 60);
}
BENCHMARK(BM_LevelOneFramePaying)->Unit(benchmark::kMicrosecond);

void BM_LevelOneRecordAssembly(benchmark::State& state) {
  app::GameHost host(Options());
  EnterPayingGame(host);
  game::GameBlocksManager* manager = game::LevelEntity::Instance->BlocksManager();
  for (auto _ : state) benchmark::DoNotOptimize(manager->RecordJsonData().dump());
}
BENCHMARK(BM_LevelOneRecordAssembly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
