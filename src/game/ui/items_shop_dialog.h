#pragma once
// ItemsShopDialog: the item shop, form 19 — vehicles, outfits and hats on three tabs. It opens
// on the outfits tab while the highest level reached is 1, and the vehicles tab shows its lock
// panel then; otherwise it opens on vehicles. Every opening starts afresh: no tab counts as
// shown, and each tab may pick its special item once, the first time it is shown.
//
// Payment and wearing are ShopCounter's; the shared list, special slot and slide are
// ShopDialogBase's.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/shop_dialog_base.h"

namespace engine::ui {
class Text;
}

namespace game {

class ItemsShopDialog : public ShopDialogBase {
 public:
  static constexpr std::string_view kTypeName = "ItemsShopDialog";
  // Tab buttons carry the ids "TAB_0" .. "TAB_2".
  static constexpr std::string_view kTabButtonPrefix = "TAB_";
  static constexpr int kOutfitsTab = 1;

  // --- layout ---
  engine::Ref<engine::ui::Text> tableTxt;
  std::vector<std::string> tableTxtValue{"Vehicles", "Outfits", "Hats"};
  std::vector<engine::Ref<engine::GameObject>> shopBtns;
  engine::Ref<engine::GameObject> lockPanelObj;

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void Reflect(engine::FieldVisitor& v) override;

  void OnPanelBtnCLick(int index);
  int tabIndex() const { return tabIndex_; }
  bool IsLockShown() const;

 protected:
  ShopKind Kind() const override { return ShopKind::Items; }
  ShopShelf CurrentShelf() const override;
  bool MayPickSpecial() const override;
  void NoteSpecialPicked(bool picked) override;
  void NoteSpecialBought() override;
  bool TabChangedSinceRefresh() const override { return tabIndex_ != lastTabIndex_; }
  void NoteRefreshed() override { lastTabIndex_ = tabIndex_; }

 private:
  void ShowTabLooks();

  int tabIndex_ = 0;
  int lastTabIndex_ = -1;
  // Per tab: 1 when a special was picked the first time it was shown in this opening, else 0.
  std::map<int, int> tabSpecialShownDict_;
};

}  // namespace game
