// What keeping the player in view costs the draw-list build at level 1's busiest: the same
// frame built for the follow camera without a guard and with the game's guard (buildings that
// hide the player fading, every 3D label fitted to the screen and the HUD, camera-facing
// pictures faded under it). The player stands behind the second block's game room, so its walls
// hide him and fade. Their difference is the guard's cost; the target is under 50 us.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "app/game_sprite_recipes.h"
#include "app/view_guard_feed.h"
#include "busy_level.h"
#include "engine/camera.h"
#include "game/input/camera_follower.h"
#include "render/draw_list_builder.h"
#include "render/sprite_table.h"

namespace {

// Behind game room B, seen from the south over its walls.
constexpr engine::Vector3 kBehindRoomB{6, 0, 50};
// Frames for the camera to settle on the player and the walls to fade before measuring.
constexpr int kSettleFrames = 90;

void BuildDrawList(benchmark::State& state, bool guarded) {
  render::UseSpriteTable(app::GameSpriteRecipes());
  bench::BusyLevel level(guarded ? "arena-view-guard-bench-on" : "arena-view-guard-bench-off");
  if (!level.guidePlayed()) {
    state.SkipWithError("the built-in player did not finish the guide");
    return;
  }
  app::GameHost& host = level.host();
  game::LevelEntity::Instance->player()->transform().SetPosition(kBehindRoomB);
  bench::Frames(host, kSettleFrames);
  render::ViewGuard guard;
  const engine::Camera* camera = app::FillViewGuard(guard);
  if (!camera) {
    state.SkipWithError("the level has no follow camera");
    return;
  }
  render::DrawListBuilder builder;
  render::DrawList list;
  builder.SetGuard(guarded ? &guard : nullptr);
  const engine::Vector2 screen = host.world().input().screenSize;
  for (int i = 0; i < kSettleFrames; ++i) builder.Build(host.world(), *camera, screen, list);
  long allocations = 0;
  for (auto _ : state) {
    long before = bench::allocations;
    builder.Build(host.world(), *camera, screen, list);
    allocations += bench::allocations - before;
    benchmark::DoNotOptimize(list.drawCalls);
  }
  state.counters["allocations/build"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["instances"] = static_cast<double>(list.instances.size());
  state.counters["see_through"] = static_cast<double>(list.transparent.size());
  state.counters["label_quads"] = static_cast<double>(list.quadCount());
  state.counters["faded_buildings"] = builder.occluders().fadingCount();
  state.counters["hud_blocks"] = static_cast<double>(guard.hud.size());
}

void BM_BusyLevelDrawListUnguarded(benchmark::State& state) { BuildDrawList(state, false); }
void BM_BusyLevelDrawListGuarded(benchmark::State& state) { BuildDrawList(state, true); }
BENCHMARK(BM_BusyLevelDrawListUnguarded)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyLevelDrawListGuarded)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
