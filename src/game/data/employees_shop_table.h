#pragma once
// One offer of an employees shop; row 2 is the guard offer, row 3 the AI worker.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct EmployeesShopTable : TableRow<EmployeesShopTable> {
  int ActType = 0;  // kind of character hired
  int Count = 0;    // characters one purchase brings
  int Price = 0;
  std::string Title;

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, ActType, Count, Price, Title);
  }
};

}  // namespace game
