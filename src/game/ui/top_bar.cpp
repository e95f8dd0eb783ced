/*
 * Maps the shared top bar buttons to dialogs, and works out the next level and the cash icon
 * afresh on each call from the data tables and the user data.
 */
#include "game/ui/top_bar.h"

#include <algorithm>

#include "engine/format.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/data/level_table.h"
#include "game/progress/saturating_add.h"
#include "game/progress/user_data_component.h"
#include "game/ui/ui_extension.h"

namespace game::TopBar {

namespace {

int LastLevel() {
  const auto* levels = GF::DataTable->GetDataTable<LevelTable>();
  // Without a filled table the last level counts as 1, so NextLevel never goes above 1 unless
  // levels repeat.
  return levels && levels->Count() > 0 ? levels->GetMaxIdDataRow()->Id : 1;
}

}  // namespace

bool OnButtonClick(const std::string& btId) {
  if (btId == "SETTING") {
    UIExtension::ShowDialog(UIViews::SettingDialog);
  } else if (btId == "AddMoney") {
    UIExtension::ShowDialog(UIViews::EarnCashDialog);
  } else {
    return false;
  }
  return true;
}

int NextLevel(int level) {
  int next = SaturatingAdd(level, 1);
  // With a last level of 40, level 39 gives 40 and level 40 stays at 40; with repeating levels it
  // gives 41.
  return Const::RepeatLevel ? next : std::min(next, LastLevel());
}

std::string CashIcon() { return engine::Format("<sprite name=CashStack_{0}>", GF::UserData->GetMoneyStyleId()); }

}  // namespace game::TopBar
