#pragma once
// One car kind of the bus stops.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct CarTable : TableRow<CarTable> {
  std::string SkinPfb;
  int CostNum = 0;  // read, not used
  int Amount = 0;   // passengers before the bus stop's capacity multiplier
  float MoveSpeed = 0;
  int SpawnActorType = 0;  // character id of the passengers
  float SpawnActorInterval = 0;

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, SkinPfb, CostNum, Amount, MoveSpeed, SpawnActorType, SpawnActorInterval);
  }
};

}  // namespace game
