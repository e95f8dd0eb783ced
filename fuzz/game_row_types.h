#pragma once
// The game's balance-table row types as one list, so a reader's input can be tried as every
// table the game loads.

#include "game/data/buff_table.h"
#include "game/data/camera_view_table.h"
#include "game/data/car_table.h"
#include "game/data/character_table.h"
#include "game/data/color_table.h"
#include "game/data/employees_shop_table.h"
#include "game/data/level_table.h"
#include "game/data/pet_table.h"
#include "game/data/shop_category_table.h"
#include "game/data/shop_item_table.h"
#include "game/data/ui_table.h"
#include "game/data/upgrade_shop_table.h"

namespace arena_fuzz {

template <class... Rows>
struct RowTypeList {
  // Calls `visit.template operator()<Row>()` once per row type, in the list's order.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    (visit.template operator()<Rows>(), ...);
  }
};

using GameRowTypes = RowTypeList<game::UITable, game::LevelTable, game::ColorTable, game::CameraViewTable,
                                 game::CarTable, game::CharacterTable, game::EmployeesShopTable, game::UpgradeShopTable,
                                 game::BuffTable, game::ShopCategoryTable, game::ShopItemTable, game::PetTable>;

}  // namespace arena_fuzz
