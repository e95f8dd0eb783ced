#pragma once
// One level map.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct LevelTable : TableRow<LevelTable> {
  std::string LvPfbName;  // asset name of the level entity
  int InitMoney = 0;      // money of a level started for the first time
  int MoneyColorId = 0;   // money style: bundle model and colour

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, LvPfbName, InitMoney, MoneyColorId);
  }
};

}  // namespace game
