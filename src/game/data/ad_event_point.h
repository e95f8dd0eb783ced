#pragma once
// Analytics points of the rewarded offers: ten offers, each reported in four steps (shown,
// tapped, ad started, reward granted). A point's value is 4 x offer + step.

namespace game {

enum class ADEventPoint : int {
  // clang-format off
  GuardPop, GuardTap, GuardPlay, GuardSuccess,
  HelperPop, HelperTap, HelperPlay, HelperSuccess,
  StopPop, StopTap, StopPlay, StopSuccess,
  StarterBonusPop, StarterBonusTap, StarterBonusPlay, StarterBonusSuccess,
  IncomeBonusPop, IncomeBonusTap, IncomeBonusPlay, IncomeBonusSuccess,
  SendFullPop, SendFullTap, SendFullPlay, SendFullSuccess,
  TakeFullPop, TakeFullTap, TakeFullPlay, TakeFullSuccess,
  StoreItemPop, StoreItemTap, StoreItemPlay, StoreItemSuccess,
  HirePop, HireTap, HirePlay, HireSuccess,
  PetStoreItemPop, PetStoreItemTap, PetStoreItemPlay, PetStoreItemSuccess,
  // clang-format on
};

enum class ADOffer : int {
  Guard,
  Helper,
  Stop,
  StarterBonus,
  IncomeBonus,
  SendFull,
  TakeFull,
  StoreItem,
  Hire,
  PetStoreItem
};
enum class ADOfferStep : int { Pop, Tap, Play, Success };

constexpr ADEventPoint MakeADEventPoint(ADOffer offer, ADOfferStep step) {
  return static_cast<ADEventPoint>(4 * static_cast<int>(offer) + static_cast<int>(step));
}

}  // namespace game

// The names the game prints and parses these by; kept with the enums so no file sees them as numbers only.
#include "game/util/enum_names.h"
