#pragma once
// The game's side of table loading: which row types the tables name, and the one call the
// preload makes per table.

#include <string_view>

#include "framework/data_table_manager.h"

namespace game::DataTableExtension {

// Makes the twelve balance-table row types known to the manager by their class names.
void RegisterRowTypes(framework::DataTableManager& manager);

// Loads "RowType" or "RowType_name" from its table file; false (warned) when the name is bad.
bool LoadDataTable(framework::DataTableManager& manager, std::string_view dataTableName, framework::UserData userData);

}  // namespace game::DataTableExtension
