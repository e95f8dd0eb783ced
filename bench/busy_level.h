#pragma once
// BusyLevel: a map at its busiest (level 1 unless another map is asked for), for the benches
// that measure a frame of it: level 1's guide played, the map played, every facility bought, the dorms' beds and the
// game rooms' arenas full, ten cars on the road, the player parked where no zone reaches him. Refill() tops the beds
// and arenas up.

#include <string_view>
#include <vector>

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
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/dorm.h"
#include "game/world/entity_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"
#include "map_host.h"

namespace bench {

constexpr float kDt = 1.0f / 60;
// Cars every unlocked bus stop sends round; two stops make the ten the level holds at its busiest.
constexpr int kCarsPerStop = 5;
// Beds and arena places empty as the level plays; they are topped up this often, off the clock.
constexpr int kRefillFrames = 60;

inline void Frames(app::GameHost& host, int n) {
  for (int i = 0; i < n; ++i) host.Frame(kDt);
}

inline game::FollowerEntity* ShowFollower(app::GameHost& host, game::ActType type, const engine::Vector3& at) {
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
  // A fresh save folder of this name per run: the level starts as a new player's does.
  explicit BusyLevel(std::string_view saveFolder, int map = 1) : host_(FreshInstall(saveFolder)) {
    guidePlayed_ = game_test::StartGame(host_) && game_test::PlayThroughGuide(host_) &&
                   (map == 1 || game_test::PlayMap(host_, map));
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

}  // namespace bench
