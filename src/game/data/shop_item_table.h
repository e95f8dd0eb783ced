#pragma once
// One item of the item shop.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct ShopItemTable : TableRow<ShopItemTable> {
  int CategoryID = 0;  // 1 vehicle, 2 outfit, 3 hat
  std::string ItemIcon;
  std::string ItemModel;
  int BuyCondition = 0;  // 0 free, 1 money, 2 rewarded ad, 3 gems
  int BuyValue = 0;
  int ShowCondition = 0;  // 2: offered only at the level number ShowValue
  int ShowValue = 0;
  int SpecialItem = 0;    // 1: a special offer shown apart from the list
  int FunctionType = 0;   // read, not used
  int FunctionValue = 0;  // a vehicle's riding speed

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, CategoryID, ItemIcon, ItemModel, BuyCondition, BuyValue, ShowCondition, ShowValue, SpecialItem,
                   FunctionType, FunctionValue);
  }
};

}  // namespace game
