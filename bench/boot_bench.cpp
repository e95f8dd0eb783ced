// How long the game takes from launch to the menu with level 1 shown, headless: the loads of
// every table, the config and the dictionary, the game scene and the level entity.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/procedure_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/world/level_entity.h"

namespace {

void BootToMenu(benchmark::State& state) {
  std::filesystem::path save = std::filesystem::temp_directory_path() / "arena-boot-bench";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(save);
    app::CommandLine options;
    options.headless = true;
    options.saveDir = save.string();
    options.logLevel = engine::LogLevel::Error;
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
  std::filesystem::remove_all(save);
}
BENCHMARK(BootToMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
