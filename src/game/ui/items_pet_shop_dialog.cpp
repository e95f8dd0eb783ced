/*
 * Opens the pet shop, filling the list before the form slides in.
 */
#include "game/ui/items_pet_shop_dialog.h"

namespace game {

void ItemsPetShopDialog::OnOpen(const framework::UserData& userData) {
  ShopDialogBase::OnOpen(userData);
  RefreshShopView(true, true);
  SlideIn();
}

}  // namespace game
