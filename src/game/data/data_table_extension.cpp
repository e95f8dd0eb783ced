/*
 * Ties the text names of tables to their C++ row structs in the manager, then hands load requests
 * by name to that same manager. Registration belongs before the first load, because a load names
 * its row type only as text.
 */
#include "game/data/data_table_extension.h"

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

namespace game::DataTableExtension {

// A new table needs its header included above and a line here; the string must match the part of
// the table name before any underscore.
void RegisterRowTypes(framework::DataTableManager& manager) {
  manager.RegisterRowType<UITable>("UITable");
  manager.RegisterRowType<LevelTable>("LevelTable");
  manager.RegisterRowType<ColorTable>("ColorTable");
  manager.RegisterRowType<CameraViewTable>("CameraViewTable");
  manager.RegisterRowType<CarTable>("CarTable");
  manager.RegisterRowType<CharacterTable>("CharacterTable");
  manager.RegisterRowType<EmployeesShopTable>("EmployeesShopTable");
  manager.RegisterRowType<UpgradeShopTable>("UpgradeShopTable");
  manager.RegisterRowType<BuffTable>("BuffTable");
  manager.RegisterRowType<ShopCategoryTable>("ShopCategoryTable");
  manager.RegisterRowType<ShopItemTable>("ShopItemTable");
  manager.RegisterRowType<PetTable>("PetTable");
}

bool LoadDataTable(framework::DataTableManager& manager, std::string_view dataTableName, framework::UserData userData) {
  // The manager's result goes back unchanged, so reacting to false is left to the caller.
  return manager.LoadDataTable(dataTableName, std::move(userData));
}

}  // namespace game::DataTableExtension
