/*
 * Runs the three tabs over the shared shop list. A tab click or an opening goes through
 * OnPanelBtnCLick, which sets tabIndex_, and the base class then asks CurrentShelf and the
 * special-item hooks about that tab. lastTabIndex_ holds the tab last filled, so a click on it
 * again does nothing.
 */
#include "game/ui/items_shop_dialog.h"

#include <charconv>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/ui/localization_extension.h"

namespace game {

namespace {

constexpr int kVehiclesTab = 0;

}  // namespace

void ItemsShopDialog::Reflect(engine::FieldVisitor& v) {
  ShopDialogBase::Reflect(v);
  v.Field("tableTxt", tableTxt);
  v.Field("tableTxtValue", tableTxtValue);
  v.Field("shopBtns", shopBtns);
  v.Field("lockPanelObj", lockPanelObj);
}

void ItemsShopDialog::OnOpen(const framework::UserData& userData) {
  ShopDialogBase::OnOpen(userData);
  // Each opening starts with no tab shown, so the first tab is filled and picks its special.
  tabSpecialShownDict_.clear();
  lastTabIndex_ = -1;
  tabIndex_ = ShopShelf::VehiclesLocked(maxLevel()) ? kOutfitsTab : kVehiclesTab;
  for (int cateId = 1; cateId <= ShopShelf::kCategoryCount; ++cateId) {
    engine::Log::Info("cate: {0} rawShopItems: {1}", cateId, ShopShelf::ItemCategory(cateId).offers().size());
  }
  OnPanelBtnCLick(tabIndex_);
  SlideIn();
}

void ItemsShopDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  ShopDialogBase::OnButtonClick(sender, btId);
  if (!btId.starts_with(kTabButtonPrefix)) return;
  // "TAB_2" leaves "2" and gives index 2. A missing number or one outside the categories changes
  // no tab.
  const std::string_view digits = std::string_view(btId).substr(kTabButtonPrefix.size());
  int index = -1;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error == std::errc() && index >= 0 && index < ShopShelf::kCategoryCount) OnPanelBtnCLick(index);
}

void ItemsShopDialog::OnPanelBtnCLick(int index) {
  if (index == lastTabIndex_) {
    engine::Log::Info("OnPanelBtnCLick return; index: {0} lastTabIndex: {1}", index, lastTabIndex_);
    return;
  }
  // lastTabIndex_ keeps its old value here, so TabChangedSinceRefresh still reports the change
  // while the list is refreshed.
  tabIndex_ = index;
  ShowTabLooks();
  if (tableTxt && index < static_cast<int>(tableTxtValue.size())) {
    tableTxt->SetText(LocalizationExtension::GetLocalString(tableTxtValue[index]));
  }
  const bool locked = index == kVehiclesTab && ShopShelf::VehiclesLocked(maxLevel());
  if (lockPanelObj) lockPanelObj->SetActive(locked);
  ShowList(!locked);
  if (locked) {
    // No refresh runs for a locked tab, so the tab is noted here instead of through NoteRefreshed.
    lastTabIndex_ = index;
    return;
  }
  RefreshShopView(true, false);
}

void ItemsShopDialog::ShowTabLooks() {
  for (std::size_t i = 0; i < shopBtns.size(); ++i) {
    engine::GameObject* button = shopBtns[i].get();
    // Child 0 is the look of an idle tab and child 1 that of the chosen one; a button without both
    // is left alone.
    if (!button || button->childCount() < 2) continue;
    const bool chosen = static_cast<int>(i) == tabIndex_;
    button->GetChild(0)->SetActive(!chosen);
    button->GetChild(1)->SetActive(chosen);
  }
}

bool ItemsShopDialog::IsLockShown() const { return lockPanelObj && lockPanelObj->activeSelf(); }

// Tabs count from 0 and categories from 1, so tab 0 shows category 1.
ShopShelf ItemsShopDialog::CurrentShelf() const { return ShopShelf::ItemCategory(tabIndex_ + 1); }

// No entry means the tab has not been shown in this opening; 0 bars picking until OnOpen clears
// the map.
bool ItemsShopDialog::MayPickSpecial() const {
  auto shown = tabSpecialShownDict_.find(tabIndex_);
  return shown == tabSpecialShownDict_.end() || shown->second == 1;
}

// try_emplace keeps the first answer: after a purchase has set 0, a later call with true leaves it
// at 0.
void ItemsShopDialog::NoteSpecialPicked(bool picked) { tabSpecialShownDict_.try_emplace(tabIndex_, picked ? 1 : 0); }

void ItemsShopDialog::NoteSpecialBought() {
  if (auto shown = tabSpecialShownDict_.find(tabIndex_); shown != tabSpecialShownDict_.end()) shown->second = 0;
}

}  // namespace game
