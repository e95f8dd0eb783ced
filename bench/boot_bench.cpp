// How long the game takes from launch to the menu with level 1 shown, headless: the loads of
// every table, the config and the dictionary, the game scene and the level entity.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/procedure_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/world/level_entity.h"

namespace {

constexpr std::string_view kSaveFolder = "arena-boot-bench";

void BootToMenu(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    app::CommandLine options = bench::FreshInstall(kSaveFolder);
    state.ResumeTiming();

    app::GameHost host(options);
    game_test::AnswerConsent(host);
    int frames = 0;
    while (!(game::GF::Fsm && game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>() && game::LevelEntity::Instance &&
             game::LevelEntity::Instance->IsAllReady)) {
      host.Frame(1.0f / 60);
      ++frames;
    }
    state.counters["frames"] = frames;
  }
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / kSaveFolder);
}
BENCHMARK(BootToMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
