/*
 * Searches a level's tree once for each kind of facility, then answers queries by filtering the
 * stored lists. Watch has to run before the queries, since the lists start empty and are filled
 * only there. Activity is tested at the moment of each query, so a facility revealed later appears
 * without a new search.
 */
#include "app/level_parts.h"

#include "engine/game_object.h"
#include "game/world/bus_stop.h"
#include "game/world/change_level_area.h"
#include "game/world/dorm.h"
#include "game/world/employees_shop.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "game/world/outside_follower_point.h"
#include "game/world/top_guard_platform.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"

namespace app {

void LevelParts::Watch(game::LevelEntity& level) {
  // Levels are compared by identity, so calling this repeatedly with the same level costs one
  // comparison.
  if (level_.get() == &level) return;
  level_ = &level;
  const engine::GameObject& root = level.gameObject();
  // The true takes in hidden objects as well. Without it, a part revealed later would stay
  // missing, because the same level is not searched twice. The lists hold plain pointers that keep
  // nothing alive.
  items_ = root.GetComponentsInChildren<game::UnlockableItem>(true);
  upgradables_ = root.GetComponentsInChildren<game::UpgradableUnlockable>(true);
  rooms_ = root.GetComponentsInChildren<game::GameRoomBase>(true);
  dorms_ = root.GetComponentsInChildren<game::Dorm>(true);
  stops_ = root.GetComponentsInChildren<game::BusStop>(true);
  kiosks_ = root.GetComponentsInChildren<game::EmployeesShop>(true);
  platforms_ = root.GetComponentsInChildren<game::TopGuardPlatform>(true);
  areas_ = root.GetComponentsInChildren<game::ChangeLevelArea>(true);
  beggarPoints_ = root.GetComponentsInChildren<game::OutsideFollowerPoint>(true);
  zones_ = root.GetComponentsInChildren<game::TriggerHelper>(true);
}

// Builds a new vector for each call and keeps the order of the stored list. The template can be
// defined here because its uses are all in this source file.
template <class T>
std::vector<T*> LevelParts::Shown(const std::vector<T*>& all) {
  std::vector<T*> shown;
  shown.reserve(all.size());
  for (T* part : all) {
    if (part->gameObject().activeInHierarchy()) shown.push_back(part);
  }
  return shown;
}

std::vector<game::UnlockableItem*> LevelParts::Items() const { return Shown(items_); }
std::vector<game::UpgradableUnlockable*> LevelParts::Upgradables() const { return Shown(upgradables_); }
std::vector<game::GameRoomBase*> LevelParts::Rooms() const { return Shown(rooms_); }
std::vector<game::Dorm*> LevelParts::Dorms() const { return Shown(dorms_); }
std::vector<game::BusStop*> LevelParts::Stops() const { return Shown(stops_); }
std::vector<game::EmployeesShop*> LevelParts::Kiosks() const { return Shown(kiosks_); }
std::vector<game::TopGuardPlatform*> LevelParts::Platforms() const { return Shown(platforms_); }
std::vector<game::ChangeLevelArea*> LevelParts::Areas() const { return Shown(areas_); }
std::vector<game::OutsideFollowerPoint*> LevelParts::BeggarPoints() const { return Shown(beggarPoints_); }
std::vector<game::TriggerHelper*> LevelParts::Zones() const { return Shown(zones_); }

}  // namespace app
