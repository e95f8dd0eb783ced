// The built-in player beyond the map's facilities: walking on to the next map once this one is
// done, into the subway once it opens, picking up beggars at the edge on its way, and what it
// did on each map.
#include <limits>

#include "app/autoplay.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "game/characters/player_entity.h"
#include "game/data/level_table.h"
#include "game/world/change_level_area.h"
#include "game/world/level_entity.h"
#include "game/world/outside_follower_point.h"
#include "game/world/subway_entrance.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"

namespace app {

// Looks through the level's change areas for a next-level zone active in the hierarchy. With no
// break in the loop, the last active one wins if several are.
engine::GameObject* Autoplay::TravelTarget(game::LevelEntity& level) {
  if (level.IsDoingGuideStep() || !level.LvData) return nullptr;
  game::TriggerHelper* onward = nullptr;
  for (game::ChangeLevelArea* area : parts_.Areas()) {
    game::TriggerHelper* zone = area->nextLevelTrigger.get();
    if (zone && zone->gameObject().activeInHierarchy()) onward = zone;
  }
  if (!onward || GaveUpOn(&onward->gameObject())) return nullptr;
  // The condition groups as (nothing left to buy with money, or the map's time is up). An empty
  // price means no facility is on sale for money, so the player moves on at once.
  return !NextFacilityPrice() || OverMapTarget() ? &onward->gameObject() : nullptr;
}

engine::GameObject* Autoplay::SubwayTarget(game::LevelEntity& level) {
  game::SubwayEntrance* entrance = game::SubwayEntrance::Instance;
  const double now = world_.time().time;
  if (level.IsDoingGuideStep() || !entrance || !entrance->isAvailable || now < nextSubwayAt_ || !level.LvData) {
    return nullptr;
  }
  // ObserveMap makes the map's entry and its arrival time; until it has run for this level there
  // is nothing to measure from. Reached at game second 600, the map opens the subway to the player
  // from second 5100.
  const auto map = maps_.find(level.LvData->Id);
  if (map == maps_.end() || now - map->second.first_arrival < kSubwayAfterArrivalSeconds) return nullptr;
  game::TriggerHelper* zone = entrance->entranceTrigger.get();
  if (!zone || !zone->gameObject().activeInHierarchy() || GaveUpOn(&zone->gameObject())) return nullptr;
  return &zone->gameObject();
}

bool Autoplay::OverMapTarget() const {
  const game::LevelEntity* level = game::LevelEntity::Instance;
  if (!level || !level->LvData) return false;
  const auto map = maps_.find(level->LvData->Id);
  // Measured on the game clock from the first arrival, so time spent on other maps in between
  // counts too.
  return map != maps_.end() && world_.time().time - map->second.first_arrival >= kMapTargetSeconds;
}

engine::GameObject* Autoplay::BeggarTarget(game::LevelEntity&, game::PlayerEntity& player) {
  const engine::Vector3 from = player.transform().position();
  engine::GameObject* best = nullptr;
  // Starting at the reach instead of infinity lets one comparison both drop distant beggars and
  // find the nearest. The test is strict: a beggar exactly 8 away is left, and of two equally near
  // the first stays.
  float bestDistance = kBeggarReach;
  for (game::OutsideFollowerPoint* point : parts_.BeggarPoints()) {
    game::TriggerHelper* zone = point->zoneTrigger.get();
    if (!zone || point->isPointEmpty || !point->Beggar() || !player.CanAppendFollower(point->followerType)) continue;
    if (GaveUpOn(&zone->gameObject())) continue;
    const float distance = engine::Distance(zone->transform().position(), from);
    if (distance < bestDistance) {
      best = &zone->gameObject();
      bestDistance = distance;
    }
  }
  return best;
}

void Autoplay::ObserveMap(const game::LevelEntity& level, int earned) {
  if (!level.LvData) return;
  // An entry that exists is left as it is, so coming back to a map keeps its first arrival time.
  auto [map, first] = maps_.try_emplace(level.LvData->Id);
  if (first) map->second.first_arrival = world_.time().time;
  // Added to the map's total, so the caller must pass what came in since the last call, not a
  // running sum.
  map->second.earned += earned;
  // Counted afresh on each call and then stored over the old number, so repeated calls never count
  // an item twice.
  int unlocked = 0;
  for (const game::UnlockableItem* item : parts_.allItems()) unlocked += item->IsUnlocked() ? 1 : 0;
  map->second.unlocked = unlocked;
}

}  // namespace app
