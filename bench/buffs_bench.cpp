// Cost of the buffs on a running level 1: a frame with twenty buffs counting down on the HUD's
// slots and ten pickups bobbing on the map, against the same level without them. The
// difference ("buffs" 1 against 0) is what buffs add to a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_host.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/data_table_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/buff_table.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kActiveBuffs = 20;
constexpr int kPickups = 10;
// Long enough that nothing runs out while measured.
constexpr int kForever = 1000000;

void Run(app::GameHost& host, float seconds) {
  for (float t = 0; t < seconds; t += kDt) host.Frame(kDt);
}

// Twenty timed buffs of their own rows, alternating car loads and room revenue.
void TakeBuffs(game::GameBlocksManager& blocks) {
  auto* table = game::GF::DataTable->GetDataTable<game::BuffTable>();
  std::string rows;
  for (int i = 0; i < kActiveBuffs; ++i) {
    const bool cars = i % 2 == 0;
    rows += engine::Format("\t{0}\tBench\tBuff/CarCapacity\tBusStopBuffEntity\t{1}\t{1}\tT\tD\t2\t{2}\t{3}\t{4}\n",
                           100 + i, kForever, cars ? 0 : 1, cars ? "Buff_Car" : "Buff_Revenue",
                           cars ? "CarCapacityBuff" : "RevenueBuff");
  }
  table->ParseText(rows);
  for (int i = 0; i < kActiveBuffs; ++i) blocks.AddGlobalBuff(*table->GetDataRow(100 + i));
}

// Ten pickups on points of their own along the south pavement, away from the player.
void ShowPickups(game::GameBlock& block) {
  game::BuffSpawnInfo entry;
  entry.buffId = 100;
  for (int i = 0; i < kPickups; ++i) {
    engine::GameObject* point = block.gameObject().CreateChild("BenchPoint_" + std::to_string(i));
    point->transform().SetPosition({-20.0f + 4.0f * static_cast<float>(i), 0, -9});
    entry.spawnPoints.emplace_back(&point->transform());
  }
  block.buffSpawnData = {entry};
  for (int i = 0; i < kPickups; ++i) block.TrySpawnBuff();
}

void BuffsFrame(benchmark::State& state) {
  const bool withBuffs = state.range(0) != 0;
  auto host = std::make_unique<app::GameHost>(bench::FreshInstall("arena-buffs-bench"));
  if (!game_test::StartGame(*host) || !game_test::PlayThroughGuide(*host)) {
    state.SkipWithError("the guide was not played through");
    return;
  }
  game::LevelEntity& level = *game::LevelEntity::Instance;
  level.player()->transform().SetPosition({20, 0, 20});
  game::GameBlocksManager* blocks = level.BlocksManager();
  auto* block = level.gameObject().Find("Blocks/Block_1")->GetComponent<game::GameBlock>();
  // The level's own pickups stay away, so both runs measure the same map.
  block->buffPreconditionItem.reset();
  if (withBuffs) {
    TakeBuffs(*blocks);
    ShowPickups(*block);
  }
  Run(*host, 1);
  for (auto _ : state) host->Frame(kDt);
  state.counters["buffs"] = static_cast<double>(blocks->buffList.size());
  state.counters["pickups"] = static_cast<double>(block->buffEntityIds.size());
}
BENCHMARK(BuffsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
