#pragma once
// One character kind; the id is its ActType value.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct CharacterTable : TableRow<CharacterTable> {
  std::string EntityLogic;  // class name of the entity logic
  std::string SkinPfb;      // asset name of the model
  std::string IconName;
  int IdleType = 0;
  int WalkType = 0;
  float MoveSpeed = 0;
  float RotateSpeed = 0;

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, EntityLogic, SkinPfb, IconName, IdleType, WalkType, MoveSpeed, RotateSpeed);
  }
};

}  // namespace game
