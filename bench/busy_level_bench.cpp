// Level 1 at its busiest, the frame the whole game has to fit: every facility bought, the dorms'
// beds and the game rooms' arenas full, ten cars on the road. It measures the simulation of one
// frame (headless draws nothing) and the heap allocations that frame makes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "allocation_counter.h"
#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/dorm.h"
#include "game/world/entity_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Cars every unlocked bus stop sends round; two stops make the ten the level holds at its busiest.
constexpr int kCarsPerStop = 5;
// Beds and arena places empty as the level plays; they are topped up this often, off the clock.
constexpr int kRefillFrames = 60;

void Frames(app::GameHost& host, int n) {
  for (int i = 0; i < n; ++i) host.Frame(kDt);
}

// A fresh save folder per run: the level starts as a new player's does.
app::CommandLine Options() { return bench::FreshInstall("arena-busy-level-bench"); }

game::FollowerEntity* ShowFollower(app::GameHost& host, game::ActType type, const engine::Vector3& at) {
  const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(static_cast<int>(type));
  if (!row) return nullptr;
  int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
      row->SkinPfb, game::Const::EntityGroup::Item, {game::ShowParams::Position(at), game::ShowParams::ActData(row)});
  host.Frame(kDt);
  framework::Entity* entity = game::GF::Entity->GetEntity(id);
  return entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
}

// The level with its guide played, everything bought and the player parked where no zone
// reaches it.
class BusyLevel {
 public:
  BusyLevel() : host_(Options()) {
    guidePlayed_ = game_test::StartGame(host_) && game_test::PlayThroughGuide(host_);
    game::LevelEntity& level = *game::LevelEntity::Instance;
    level.player()->transform().SetPosition({30, 0, -10});
    level.BlocksManager()->RefreshCapacityFullAdsTime();
    for (game::UnlockableItem* item : level.gameObject().GetComponentsInChildren<game::UnlockableItem>(true)) {
      item->SetUnlockRemainCount(0, true, false, false);
    }
    Frames(host_, 2);
    level.gameObject().GetComponentsInChildren(dorms_, true);
    level.gameObject().GetComponentsInChildren(rooms_, true);
    std::vector<game::BusStop*> stops;
    level.gameObject().GetComponentsInChildren(stops, true);
    for (game::BusStop* stop : stops) {
      stop->CarsCount = kCarsPerStop;
      if (stop->Manager) stop->Manager->OnBusStopUpgrade(*stop);
    }
    if (!stops.empty()) manager_ = stops.front()->Manager;
    Refill();
    // Long enough for every car to leave the spawn point and the first games to begin.
    Frames(host_, 20 * 60);
  }

  app::GameHost& host() { return host_; }
  bool guidePlayed() const { return guidePlayed_; }
  int Cars() const { return manager_ ? static_cast<int>(manager_->carEntityList.size()) : 0; }
  // Followers in the beds and arenas now, to show the frames measured were busy ones.
  int Occupied() const {
    int n = 0;
    for (const game::Dorm* dorm : dorms_) {
      for (const auto& bed : dorm->roomFollowerCells) n += bed.EntityId > 0 ? 1 : 0;
    }
    for (const game::GameRoomBase* room : rooms_) {
      for (const auto& cell : room->arenaZoneFollowerCells) n += cell.EntityId > 0 ? 1 : 0;
    }
    return n;
  }
  int Bought() const {
    int n = 0;
    for (const game::Dorm* dorm : dorms_) n += dorm->IsUnlocked() ? 1 : 0;
    for (const game::GameRoomBase* room : rooms_) n += room->IsUnlocked() ? 1 : 0;
    return n;
  }

  // Puts a follower into every empty bed and arena place that the facility's capacity opens.
  void Refill() {
    for (game::Dorm* dorm : dorms_) {
      for (int i = 0; i < dorm->Capacity() && i < static_cast<int>(dorm->roomFollowerCells.size()); ++i) {
        if (dorm->roomFollowerCells[i].EntityId > 0) continue;
        if (auto* f = ShowFollower(host_, game::ActType::HomelessCharacter, dorm->EnterZonePosition())) {
          dorm->AppendFollowerToRoom(i, *f);
        }
      }
    }
    for (game::GameRoomBase* room : rooms_) {
      game::ActType type =
          room->fillFollowerTypes.empty() ? game::ActType::HomelessCharacter : room->fillFollowerTypes.front();
      for (int i = 0; i < room->arenaZoneFollowerCells.Usable(); ++i) {
        if (room->arenaZoneFollowerCells[i].EntityId > 0) continue;
        if (auto* f = ShowFollower(host_, type, room->EnterZonePosition())) room->AppendFollowerToArena(i, *f);
      }
    }
  }

 private:
  app::GameHost host_;
  bool guidePlayed_ = false;
  std::vector<game::Dorm*> dorms_;
  std::vector<game::GameRoomBase*> rooms_;
  game::BusStopManager* manager_ = nullptr;
};

double Median(std::vector<double>& values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The target is on the median frame, so each frame is timed on its own as well.
void BM_BusyLevelOneFrame(benchmark::State& state) {
  BusyLevel level;
  if (!level.guidePlayed()) {
    state.SkipWithError("the built-in player did not finish the guide");
    return;
  }
  long allocations = 0;
  int occupied = 0;
  std::vector<double> frameMicros;
  for (auto _ : state) {
    long before = bench::allocations;
    auto start = std::chrono::steady_clock::now();
    level.host().Frame(kDt);
    frameMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    allocations += bench::allocations - before;
    if (frameMicros.size() % kRefillFrames == 0) {
      state.PauseTiming();
      occupied += level.Occupied();
      level.Refill();
      state.ResumeTiming();
    }
  }
  double samples = std::max<double>(1, static_cast<double>(frameMicros.size() / kRefillFrames));
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["median_frame_us"] = Median(frameMicros);
  state.counters["cars"] = level.Cars();
  state.counters["rooms_bought"] = level.Bought();
  state.counters["followers_in_rooms"] = occupied / samples;
}
BENCHMARK(BM_BusyLevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
