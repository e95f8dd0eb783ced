/*
 * Decides what a tap on a shop item comes to and carries it out on the shelf, the player's money
 * or gems, and the ads. An owned item is toggled between worn and not worn; for any other, the buy
 * condition picks the payment, and only a paid item is recorded, reported and put on. An ad
 * purchase finishes later, in a callback that holds its own copy of the counter. The GF services
 * must be set before a tap.
 */
#include "game/shops/shop_counter.h"

#include <string>

#include "engine/log.h"
#include "framework/event_pool.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/ad_event_point.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/ui/gem_payment.h"
#include "game/util/enum_names.h"

namespace game {

namespace {

constexpr int kVehiclesCategoryId = 1;
constexpr int kOutfitsCategoryId = 2;

void FireWearEvent(PlayerEventType kind, int data) {
  // The shops speak for no object: the character takes these from any sender.
  GF::Event->Fire(nullptr, PlayerEventArgs::Fill(kind, data));
}

}  // namespace

std::string_view ShopCounter::StoreEventKey(const ShopOffer& offer) const {
  // Pets are tested first because their offers carry category 0, which would otherwise fall
  // through to "getHats".
  if (kind_ == ShopKind::Pets) return "getPets";
  if (offer.categoryId == kVehiclesCategoryId) return "getVehicles";
  if (offer.categoryId == kOutfitsCategoryId) return "getOutfits";
  return "getHats";
}

ShopCounter::TapResult ShopCounter::Tap(int id, std::function<void()> afterAd) {
  const ShopOffer* offer = shelf_.Find(id);
  if (!offer) {
    engine::Log::Warning("The shop has no item {0}; the tap does nothing.", id);
    return TapResult::Unknown;
  }
  // Ownership is settled before any payment, so tapping an owned item never charges for it again.
  if (shelf_.IsOwned(id)) return Use(*offer);
  switch (offer->buyCondition) {
    case BuyCondition::Free:
      // A free item is taken and worn, like any purchase.
      Purchase(*offer);
      return TapResult::Bought;
    case BuyCondition::Money:
      // This check is needed because SetMONEY floors at 0 and would let a player with 30 take an
      // item costing 100. Having exactly the price is enough and leaves 0.
      if (GF::UserData->MONEY() < offer->buyValue) return TapResult::TooLittleMoney;
      GF::UserData->SetMONEY(GF::UserData->MONEY() - offer->buyValue);
      Purchase(*offer);
      return TapResult::Bought;
    case BuyCondition::Gems:
      if (!GemPayment::TryPay(offer->buyValue)) return TapResult::TooFewGems;
      Purchase(*offer);
      return TapResult::Bought;
    case BuyCondition::Ad:
      return BuyByAd(*offer, std::move(afterAd));
  }
  // Reached when the table's number matches no case: the shelf casts it to the enum without
  // checking it.
  engine::Log::Warning("Shop item {0} has buy condition {1}, which no shop knows; it cannot be bought.", id,
                       static_cast<int>(offer->buyCondition));
  return TapResult::Unknown;
}

ShopCounter::TapResult ShopCounter::BuyByAd(const ShopOffer& offer, std::function<void()> afterAd) const {
  if (!HudAds::IsRewardedAdReady()) return TapResult::NoAdReady;
  const ADTriggerPoint point = kind_ == ShopKind::Pets ? ADTriggerPoint::BuyPetShopItem : ADTriggerPoint::BuyShopItem;
  // The counter and offer are captured by value, since the offer lives in the shelf's list and
  // both may be gone when the ad ends.
  HudAds::ShowRewardedAd(point, [counter = *this, offer, afterAd = std::move(afterAd)] {
    // Stored state, not the dialog, decides: an ad granted twice buys once.
    if (counter.shelf_.IsOwned(offer.id)) return;
    counter.Purchase(offer);
    counter.SendVideosEvent(static_cast<int>(ADOfferStep::Success));
    if (afterAd) afterAd();
  });
  SendVideosEvent(static_cast<int>(ADOfferStep::Pop));
  SendVideosEvent(static_cast<int>(ADOfferStep::Tap));
  return TapResult::AdRequested;
}

void ShopCounter::SendVideosEvent(int step) const {
  const ADOffer offer = kind_ == ShopKind::Pets ? ADOffer::PetStoreItem : ADOffer::StoreItem;
  const ADEventPoint point = MakeADEventPoint(offer, static_cast<ADOfferStep>(step));
  HudAds::SendEvent("Ads", {{"Videos", std::string(engine::EnumName(point))}});
}

void ShopCounter::Purchase(const ShopOffer& offer) const {
  // A repeated id is not listed twice, but the "Store" event below is sent on every call, so
  // callers check ownership first.
  shelf_.AddBought(offer.id);
  HudAds::SendEvent("Store", {{std::string(StoreEventKey(offer)), std::to_string(offer.id)}});
  Wear(offer);
}

ShopCounter::TapResult ShopCounter::Use(const ShopOffer& offer) const {
  if (shelf_.Selected() == offer.id) {
    TakeOff(offer);
    return TapResult::TakenOff;
  }
  Wear(offer);
  return TapResult::Worn;
}

void ShopCounter::Wear(const ShopOffer& offer) const {
  // The shelf stores a single selected id, so this replaces whatever was worn from it without a
  // separate removal event.
  shelf_.SaveSelected(offer.id);
  FireWearEvent(kind_ == ShopKind::Pets ? PlayerEventType::ChangePetShopItem : PlayerEventType::ChangeShopItem,
                offer.id);
}

void ShopCounter::TakeOff(const ShopOffer& offer) const {
  shelf_.SaveSelected(ShopShelf::kNone);
  if (kind_ == ShopKind::Pets) {
    FireWearEvent(PlayerEventType::RemovePetShopItem, offer.id);
  } else {
    // Items are removed by category, pets by their own id; the two events carry different numbers.
    FireWearEvent(PlayerEventType::RemoveShopItem, offer.categoryId);
  }
}

}  // namespace game
