#pragma once
// One upgrade line of a facility.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct UpgradeShopTable : TableRow<UpgradeShopTable> {
  int ShopType = 0;  // facility kind; picks how the upgrade view shows the value
  std::string ItemTitle;
  int ItemOPType = 0;  // 0 capacity, 1 the facility's second value, 2 a statue's table size
  std::string ItemIcon;
  std::string Description;  // format text of the upgrade view

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, ShopType, ItemTitle, ItemOPType, ItemIcon, Description);
  }
};

}  // namespace game
