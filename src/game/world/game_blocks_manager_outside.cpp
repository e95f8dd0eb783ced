#include "engine/game_object.h"
#include "game/world/common_unlock_item.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/subway_entrance.h"

namespace game {

SubwayEntrance* GameBlocksManager::GetSubwayEntrance() {
  // Looked for once: the entrance is part of the level asset and never comes or goes.
  if (!subwayEntranceSought_) {
    subwayEntranceSought_ = true;
    subwayEntrance_ = gameObject().GetComponentInChildren<SubwayEntrance>(true);
  }
  return subwayEntrance_.get();
}

void GameBlocksManager::ShowSubwayEntrance(bool show) {
  if (SubwayEntrance* entrance = GetSubwayEntrance()) entrance->gameObject().SetActive(show);
}

void GameBlocksManager::CheckLevelStarUnlockChanged() {
  for (CommonUnlockItem* item : gameObject().GetComponentsInChildren<CommonUnlockItem>(true)) item->CheckStarUnlock();
}

}  // namespace game
