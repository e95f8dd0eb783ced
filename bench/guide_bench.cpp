// What the tutorial guide adds to a frame of level 1 from a fresh install: the guide's update
// while its first step guides, checking the step's goal and moving the line with the player.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_host.h"
#include "engine/world.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"
#include "game/world/guide_line.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct GuidedLevel {
  std::unique_ptr<app::GameHost> host;
  game::GuideManager* guide = nullptr;

  GuidedLevel() {
    host = std::make_unique<app::GameHost>(bench::FreshInstall("arena-guide-bench"));
    game_test::StartGame(*host);
    Run(0.5f);
    guide = game::LevelEntity::Instance ? game::LevelEntity::Instance->Guide() : nullptr;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
};

GuidedLevel& Level() {
  static GuidedLevel level;
  return level;
}

// The first step, to open the bus stop with the starting money, guides at once: its line shows.
void BM_GuideUpdateWhileGuiding(benchmark::State& state) {
  GuidedLevel& level = Level();
  if (!level.guide || !level.guide->IsDoingSteps()) {
    state.SkipWithError("the level's guide is not running");
    return;
  }
  for (auto _ : state) level.guide->Updater();
  state.counters["line_shown"] = level.guide->lineRenderer && level.guide->lineRenderer->IsShown() ? 1 : 0;
}
BENCHMARK(BM_GuideUpdateWhileGuiding);

}  // namespace

BENCHMARK_MAIN();
