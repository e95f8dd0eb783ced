#pragma once
// LevelParts: the facilities of the loaded level that the autoplay weighs up, gathered once per
// level. A loaded level never gains or loses them, and searching its whole tree several times a
// decision was a third of a headless run. It lists what is on the level now (objects under a
// hidden block are not) in tree order, as a search of the shown tree would; it decides nothing.

#include <vector>

#include "engine/object.h"

namespace game {
class BusStop;
class ChangeLevelArea;
class OutsideFollowerPoint;
class Dorm;
class EmployeesShop;
class GameRoomBase;
class LevelEntity;
class TopGuardPlatform;
class TriggerHelper;
class UnlockableItem;
class UpgradableUnlockable;
}  // namespace game

namespace app {

class LevelParts {
 public:
  // Gathers the parts again when `level` is not the level they were gathered from.
  void Watch(game::LevelEntity& level);

  // Every item, shown or not.
  const std::vector<game::UnlockableItem*>& allItems() const { return items_; }
  std::vector<game::UnlockableItem*> Items() const;
  std::vector<game::UpgradableUnlockable*> Upgradables() const;
  std::vector<game::GameRoomBase*> Rooms() const;
  // Every room, shown or not.
  const std::vector<game::GameRoomBase*>& allRooms() const { return rooms_; }
  std::vector<game::Dorm*> Dorms() const;
  std::vector<game::BusStop*> Stops() const;
  std::vector<game::EmployeesShop*> Kiosks() const;
  std::vector<game::TopGuardPlatform*> Platforms() const;
  std::vector<game::ChangeLevelArea*> Areas() const;
  std::vector<game::OutsideFollowerPoint*> BeggarPoints() const;
  // Every shown zone a walker can step into: unlock zones, pads, kiosks, platforms.
  std::vector<game::TriggerHelper*> Zones() const;

 private:
  template <class T>
  static std::vector<T*> Shown(const std::vector<T*>& all);

  engine::Ref<game::LevelEntity> level_;
  std::vector<game::UnlockableItem*> items_;
  std::vector<game::UpgradableUnlockable*> upgradables_;
  std::vector<game::GameRoomBase*> rooms_;
  std::vector<game::Dorm*> dorms_;
  std::vector<game::BusStop*> stops_;
  std::vector<game::EmployeesShop*> kiosks_;
  std::vector<game::TopGuardPlatform*> platforms_;
  std::vector<game::ChangeLevelArea*> areas_;
  std::vector<game::OutsideFollowerPoint*> beggarPoints_;
  std::vector<game::TriggerHelper*> zones_;
};

}  // namespace app
