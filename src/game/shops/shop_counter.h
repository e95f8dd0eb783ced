#pragma once
// ShopCounter: what a tap on a shop tile does. An owned item is put on or taken off; an item for
// sale is paid for — free, money, gems or a rewarded ad — and then owned and worn. Every change
// fires the player event the character dresses by (ChangeShopItem / RemoveShopItem for items,
// ChangePetShopItem / RemovePetShopItem for pets) and a purchase sends the "Store" event.
//
// A special item is bought exactly as the same item on a normal tile. The counter shows
// nothing: the dialog tells the player what a tap came to.

#include <functional>
#include <string_view>

#include "game/shops/shop_shelf.h"

namespace game {

enum class ShopKind { Items, Pets };

class ShopCounter {
 public:
  enum class TapResult { Bought, Worn, TakenOff, AdRequested, TooLittleMoney, TooFewGems, NoAdReady, Unknown };

  ShopCounter(ShopKind kind, ShopShelf shelf) : kind_(kind), shelf_(std::move(shelf)) {}

  const ShopShelf& shelf() const { return shelf_; }

  // `afterAd` runs once a rewarded ad has paid for the item (the dialog may be gone by then).
  TapResult Tap(int id, std::function<void()> afterAd = {});
  // Owns and wears the item; the payment is the caller's.
  void Purchase(const ShopOffer& offer) const;
  // Puts an owned item on, or takes it off when it is worn.
  TapResult Use(const ShopOffer& offer) const;

  // The analytics key of a purchase: "getVehicles", "getOutfits", "getHats" or "getPets".
  std::string_view StoreEventKey(const ShopOffer& offer) const;

 private:
  void Wear(const ShopOffer& offer) const;
  void TakeOff(const ShopOffer& offer) const;
  TapResult BuyByAd(const ShopOffer& offer, std::function<void()> afterAd) const;
  void SendVideosEvent(int step) const;

  ShopKind kind_;
  ShopShelf shelf_;
};

}  // namespace game
