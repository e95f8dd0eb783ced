// The built-in player's shopping: one item from the item shop and one pet from the pet shop,
// each the cheapest one paid with money, bought once the money spare beside the next facility
// pays it. It walks into the kiosk's zone like any player and taps the tile on the dialog.

#include <optional>

#include "app/autoplay.h"
#include "app/input_driver.h"
#include "engine/game_object.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"
#include "game/shops/shop_shelf.h"
#include "game/ui/item_details.h"
#include "game/ui/shop_dialog_base.h"
#include "game/ui/ui_extension.h"
#include "game/world/items_shop.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"

namespace app {

namespace {

// The shelf a kiosk's dialog opens on: the pets, or the outfits while vehicles are locked.
game::ShopShelf OpeningShelf(bool pets) {
  if (pets) return game::ShopShelf::Pets();
  const bool locked = game::ShopShelf::VehiclesLocked(game::GF::UserData->GetMaxLevel());
  return game::ShopShelf::ItemCategory(locked ? game::ShopShelf::kVehicleCategory + 1
                                              : game::ShopShelf::kVehicleCategory);
}

// The cheapest money item of the shelf shown on this level, if any.
std::optional<int> CheapestMoneyPrice(const game::ShopShelf& shelf) {
  std::optional<int> cheapest;
  for (const game::ShopOffer* offer : shelf.NormalList(game::GF::UserData->GAME_LEVEL())) {
    if (offer->buyCondition != game::BuyCondition::Money || shelf.IsOwned(offer->id)) continue;
    if (!cheapest || offer->buyValue < *cheapest) cheapest = offer->buyValue;
  }
  return cheapest;
}

int ShopKindOf(bool pets) { return static_cast<int>(pets ? game::ShopKind::Pets : game::ShopKind::Items); }

}  // namespace

engine::GameObject* Autoplay::ShopWorthVisiting(game::LevelEntity& level, int ceiling) {
  for (game::ItemsShop* kiosk : level.gameObject().GetComponentsInChildren<game::ItemsShop>(false)) {
    const bool pets = dynamic_cast<game::ItemPetShop*>(kiosk) != nullptr;
    if (!kiosk->IsUnlocked() || !kiosk->shopTrigger || shoppedIn_.count(ShopKindOf(pets))) continue;
    const std::optional<int> price = CheapestMoneyPrice(OpeningShelf(pets));
    engine::GameObject* zone = &kiosk->shopTrigger->gameObject();
    if (price && *price <= ceiling && !GaveUpOn(zone)) return zone;
  }
  return nullptr;
}

bool Autoplay::AnswerShop() {
  const framework::UIForm* top = game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId());
  auto* dialog = top ? dynamic_cast<game::ShopDialogBase*>(top->logic()) : nullptr;
  if (!dialog) return false;
  const bool pets = top->uiFormAssetName().find("Pet") != std::string::npos;
  const int ceiling = SpareMoney();
  if (!shoppedIn_.count(ShopKindOf(pets))) {
    const game::ItemDetails* cheapest = nullptr;
    const game::ShopShelf shelf = OpeningShelf(pets);
    for (const game::ItemDetails* tile : dialog->Tiles()) {
      const game::ShopOffer* offer = shelf.Find(tile->itemId());
      if (!offer || tile->status() != game::ItemDetails::Status::Money || offer->buyValue > ceiling) continue;
      if (!cheapest || offer->buyValue < shelf.Find(cheapest->itemId())->buyValue) cheapest = tile;
    }
    if (cheapest && driver_.Click(game::ItemDetails::ButtonId(cheapest->itemId()))) {
      shoppedIn_.insert(ShopKindOf(pets));
      return true;
    }
  }
  driver_.Click(game::ShopDialogBase::kCloseButtonId);
  return true;
}

}  // namespace app
