// The runner mini-game from level 1: one frame of the run with a crowd of 200 behind the runner
// (the whole game's frame, the level hidden behind it; "median_frame_us" is the target), and the
// wall time of going into the runner and of coming back out, each from the switcher's call to
// the moment it is done, fades included (headless frames of 1/60 s run as fast as they can).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "allocation_counter.h"
#include "app/game_host.h"
#include "engine/transform.h"
#include "frame_sampler.h"
#include "fresh_install.h"
#include "game/minigames/mini_game_switcher.h"
#include "game/minigames/runner/main_game_controller.h"
#include "game/minigames/runner/my_player_control.h"
#include "level_one_host.h"

namespace {

namespace runner = game::MiniGame_RunnerGame;

constexpr float kDt = 1.0f / 60;
// Where the runner is kept while measured: on the road, short of the first gates.
constexpr float kMeasuredZ = 8;

struct LevelOne {
  std::unique_ptr<app::GameHost> host;
  bool started = false;

  explicit LevelOne(const char* name) {
    host = std::make_unique<app::GameHost>(bench::FreshInstall(name));
    started = game_test::StartGame(*host);
  }
  int frames = 0;  // frames run by RunUntil, over the whole benchmark

  // Frames until `done` holds, at most `most`; whether it came to hold.
  template <class F>
  bool RunUntil(F done, int most = 600) {
    for (int i = 0; i < most && !done(); ++i, ++frames) host->Frame(kDt);
    return done();
  }
  static game::MiniGameSwitcher& Switcher() { return *game::MiniGameSwitcher::Instance(); }
  bool Enter() {
    Switcher().SwitchToMiniGame(game::MiniGameSwitcher::kRunnerScene);
    return RunUntil([] { return Switcher().inMiniGame(); });
  }
  bool Leave() {
    Switcher().SwitchToMainGame();
    return RunUntil([] { return !Switcher().busy(); });
  }
};

void BM_RunnerFrameWithACrowdOf200(benchmark::State& state) {
  LevelOne game("arena-runner-frame-bench");
  if (!game.started || !game.Enter()) {
    state.SkipWithError("the runner did not start");
    return;
  }
  game.host->Frame(kDt);
  runner::MyPlayerControl* control = runner::MainGameController::Instance->myPlayerControl.get();
  control->ApplyGate(runner::ZoneChangeType::Add, 200);
  control->StartTouch();
  engine::Transform& runnerAt = control->transform();
  // The crowd settles into its places first.
  for (int i = 0; i < 60; ++i) {
    runnerAt.SetPosition({0, 0, kMeasuredZ});
    game.host->Frame(kDt);
  }
  bench::FrameSampler sampler;
  for (auto _ : state) {
    runnerAt.SetPosition({0, 0, kMeasuredZ});
    sampler.Sample([&] { game.host->Frame(kDt); });
  }
  sampler.Report(state);
  state.counters["crowd"] = static_cast<double>(control->humanControls().size());
}
BENCHMARK(BM_RunnerFrameWithACrowdOf200)->Unit(benchmark::kMicrosecond);

void BM_EnterAndLeaveTheRunner(benchmark::State& state) {
  LevelOne game("arena-runner-switch-bench");
  if (!game.started) {
    state.SkipWithError("the level did not start");
    return;
  }
  double enterMs = 0, leaveMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool entered = game.Enter();
    auto middle = std::chrono::steady_clock::now();
    bool left = entered && game.Leave();
    auto end = std::chrono::steady_clock::now();
    if (!left) {
      state.SkipWithError("the runner was not entered and left");
      return;
    }
    enterMs += std::chrono::duration<double, std::milli>(middle - start).count();
    leaveMs += std::chrono::duration<double, std::milli>(end - middle).count();
  }
  state.counters["enter_ms"] = enterMs / static_cast<double>(state.iterations());
  state.counters["leave_ms"] = leaveMs / static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(game.frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EnterAndLeaveTheRunner)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
