/*
 * Reads the current level and the shop selections into the form a run report needs. The summary
 * searches the level's object tree for items, facilities, guard platforms and rooms, and asks the
 * level's guide, blocks manager and player for the rest. Some results are appended or added up, so
 * it should be given a report whose level fields are still empty. The worn items do not depend on
 * a level and are returned instead of written.
 */
#include "app/level_summary.h"

#include "engine/game_object.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/player_entity.h"
#include "game/shops/shop_shelf.h"
#include "game/util/enum_names.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/top_guard_platform.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"

namespace app {

namespace {

void CountWorker(const game::AIPlayerEntity* worker, RunReport& report) {
  // A missing worker or one without act data is not counted. The map creates a count at 0 on first
  // use, so a kind without workers has no key.
  if (worker && worker->ActData()) ++report.ai_workers[std::string(engine::EnumName(worker->RoleType()))];
}

// The level's workers by kind, the top guards among them, and what workers moved.
void SummarizeWorkers(game::LevelEntity& level, RunReport& report) {
  for (const auto& worker : level.aiPlayers()) CountWorker(worker.get(), report);
  // A platform holds its worker in its own field, so guards are counted from the platforms, hidden
  // ones included.
  for (game::TopGuardPlatform* platform : level.gameObject().GetComponentsInChildren<game::TopGuardPlatform>(true)) {
    CountWorker(platform->aiPlayer.get(), report);
  }
  if (const game::GameBlocksManager* blocks = level.BlocksManager()) {
    const game::WorkerDeliveries& moved = blocks->workerDeliveries;
    // All three keys are written together, even at zero; without a blocks manager the map stays as
    // it was.
    report.worker_deliveries = {{"stops", moved.stops}, {"dorms", moved.dorms}, {"rooms", moved.rooms}};
  }
}

}  // namespace

void SummarizeLevel(RunReport& report) {
  game::LevelEntity* level = game::LevelEntity::Instance;
  if (!level) return;
  if (const game::GuideManager* guide = level->Guide()) {
    // Both branches are wrapped as JSON because the field holds either a text or a number, and the
    // conditional needs one common type.
    report.guide_step = guide->guideAllFinished ? nlohmann::json("done") : nlohmann::json(guide->CurStepIdx());
  }
  // Hidden items are searched too, so each item lands in exactly one of the two lists whether or
  // not the level shows it yet.
  for (game::UnlockableItem* item : level->gameObject().GetComponentsInChildren<game::UnlockableItem>(true)) {
    (item->IsUnlocked() ? report.unlocked : report.locked).push_back(item->gameObject().name());
  }
  for (game::UpgradableUnlockable* facility :
       level->gameObject().GetComponentsInChildren<game::UpgradableUnlockable>(true)) {
    if (!facility->IsUnlocked()) continue;
    for (const auto& [line, upgradeLevel] : facility->curUpgradeLevels) {
      if (upgradeLevel > 0) report.upgrades[facility->gameObject().name()][std::to_string(line)] = upgradeLevel;
    }
  }
  SummarizeWorkers(*level, report);
  for (game::GameRoomBase* room : level->gameObject().GetComponentsInChildren<game::GameRoomBase>(true)) {
    // Added up because rooms can share a mode letter: two rooms with 3 and 4 eliminations under
    // one letter give 7.
    if (room->eliminations > 0) report.eliminations[std::string(room->ModeLetter())] += room->eliminations;
  }
  if (game::PlayerEntity* player = level->player()) {
    for (const auto& [actType, count] : player->followerCounter()) {
      if (count > 0) report.followers[std::string(engine::EnumName(actType))] = count;
    }
  }
}

std::map<std::string, int> WornItems() {
  std::map<std::string, int> worn;
  const std::pair<const char*, game::ShelfKeys> slots[] = {{"vehicle", game::ShelfKeys::ItemCategory(1)},
                                                           {"outfit", game::ShelfKeys::ItemCategory(2)},
                                                           {"hat", game::ShelfKeys::ItemCategory(3)},
                                                           {"pet", game::ShelfKeys::Pets()}};
  for (const auto& [slot, keys] : slots) {
    const int id = game::ShopShelf(keys, {}).Selected();
    // An empty slot gets no key, so a missing name means nothing is selected there.
    if (id != game::ShopShelf::kNone) worn[slot] = id;
  }
  return worn;
}

}  // namespace app
