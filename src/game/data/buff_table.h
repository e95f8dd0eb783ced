#pragma once
// One buff that appears on the map.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct BuffTable : TableRow<BuffTable> {
  std::string PfbName;
  std::string EntityLogic;
  float LifeTime = 0;      // seconds on the map before it goes
  float BuffDuration = 0;  // seconds the effect lasts
  std::string BuffTitle;
  std::string BuffDesc;
  int Amount = 0;        // money amount or multiplier
  int GameRoomType = 0;  // the room kind a revenue buff applies to
  std::string BuffIcon;  // read, not used
  std::string BuffOpt;   // "Bonus", "RevenueBuff" or "CarCapacityBuff"

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, PfbName, EntityLogic, LifeTime, BuffDuration, BuffTitle, BuffDesc, Amount, GameRoomType, BuffIcon,
                   BuffOpt);
  }
};

}  // namespace game
