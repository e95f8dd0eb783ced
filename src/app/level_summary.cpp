#include "app/level_summary.h"

#include "engine/game_object.h"
#include "game/characters/player_entity.h"
#include "game/util/enum_names.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"

namespace app {

void SummarizeLevel(RunReport& report) {
  game::LevelEntity* level = game::LevelEntity::Instance;
  if (!level) return;
  if (const game::GuideManager* guide = level->Guide()) {
    report.guide_step = guide->guideAllFinished ? nlohmann::json("done") : nlohmann::json(guide->CurStepIdx());
  }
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
  if (game::PlayerEntity* player = level->player()) {
    for (const auto& [actType, count] : player->followerCounter()) {
      if (count > 0) report.followers[std::string(engine::EnumName(actType))] = count;
    }
  }
}

}  // namespace app
