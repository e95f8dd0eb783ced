#pragma once
// ItemsPetShopDialog: the pet shop, form 20 — one list of pets and the special slot, picked
// anew on every refresh that may pick it. Payment and the pet put on are ShopCounter's; the
// list, the special slot and the slide are ShopDialogBase's.

#include <string_view>

#include "game/ui/shop_dialog_base.h"

namespace game {

class ItemsPetShopDialog : public ShopDialogBase {
 public:
  static constexpr std::string_view kTypeName = "ItemsPetShopDialog";

  void OnOpen(const framework::UserData& userData) override;

 protected:
  ShopKind Kind() const override { return ShopKind::Pets; }
  ShopShelf CurrentShelf() const override { return ShopShelf::Pets(); }
};

}  // namespace game
