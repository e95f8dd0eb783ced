#pragma once
// Changing the played level to another map the way the game does (the game procedure's level
// change, the menu showing the map, a tap to play), for scenario tests and benches that need a
// map other than level 1. It plays nothing on the map itself.

#include "app/game_host.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/data/level_table.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace game_test {

inline bool ShowsMap(int level) {
  const game::LevelEntity* shown = game::LevelEntity::Instance;
  return shown && shown->IsAllReady && shown->LvData && shown->LvData->Id == level;
}

// From a level being played, changes to `level` and starts it; false when the map is not being
// played within ten seconds.
inline bool PlayMap(app::GameHost& host, int level) {
  auto* procedure = dynamic_cast<game::GameProcedure*>(game::GF::Fsm->currentProcedure());
  if (!procedure) return false;
  procedure->ChangeLevel(level);
  Frames(host, 2);
  for (int i = 0; i < 600 && !ShowsMap(level); ++i) Frames(host, 1);
  return ShowsMap(level) && StartGame(host);
}

}  // namespace game_test
