/*
 * Holds one row whose six columns are read after the id in the order ReadColumns passes them, so
 * reordering that list means reordering the table files.
 */
#pragma once
// One tab of the item shop.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct ShopCategoryTable : TableRow<ShopCategoryTable> {
  std::string CategoryName;
  std::string CategoryIcon;
  int UnlockType = 0;
  int UnlockValue = 0;
  std::string UnlockDescription;
  std::string UnlockIcon;

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, CategoryName, CategoryIcon, UnlockType, UnlockValue, UnlockDescription, UnlockIcon);
  }
};

}  // namespace game
