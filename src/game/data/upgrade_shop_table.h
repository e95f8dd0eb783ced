#pragma once
// One upgrade line of a facility.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

// The kind of facility an upgrade line belongs to, numbered as the table's ShopType column.
enum class UpgradeShopType : int { None = 0, Dorm = 1, GameRoom = 2, MoneyStatue = 3, BusStop = 4, SleepZone = 5 };

// What a level of an upgrade line changes, numbered as the table's ItemOPType column: the
// capacity, a second value of the facility (a bus stop's cars, a game room's VIP seats, a dorm's
// or a statue's interval), or a money statue's table size.
enum class UpgradeOpType : int { Capacity = 0, SecondValue = 1, StatueTableSize = 2 };

struct UpgradeShopTable : TableRow<UpgradeShopTable> {
  UpgradeShopType ShopType = UpgradeShopType::None;  // picks how the upgrade view shows the value
  std::string ItemTitle;
  UpgradeOpType ItemOPType = UpgradeOpType::Capacity;
  std::string ItemIcon;
  std::string Description;  // format text of the upgrade view

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, ShopType, ItemTitle, ItemOPType, ItemIcon, Description);
  }
};

}  // namespace game
