#pragma once
// ShopShelf: one list of things for sale — one category of the item shop, or the pets — with
// what the settings store keeps about it: the owned ids in order of purchase, the worn id, and
// the special slot's daily rotation (the last rotation item and when it was picked). It builds
// the normal and special lists for a map level and picks the special item.
//
// It decides nothing about payment and fires no event: ShopCounter does that. Times come in
// as arguments, so the 24-hour rotation is tested without waiting.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/util/game_clock.h"

namespace game {

struct PetTable;
struct ShopItemTable;

// How an item is paid for (the rows' BuyCondition).
enum class BuyCondition { Free = 0, Money = 1, Ad = 2, Gems = 3 };

// One row of either shop, in the shape both dialogs use.
struct ShopOffer {
  int id = 0;
  int categoryId = 0;  // the item shop's category; 0 for a pet
  std::string name;
  std::string icon;
  std::string model;
  BuyCondition buyCondition = BuyCondition::Free;
  int buyValue = 0;
  int showCondition = 0;
  int showValue = 0;
  bool special = false;
  int functionValue = 0;

  static ShopOffer FromItem(const ShopItemTable& row);
  static ShopOffer FromPet(const PetTable& row);
  // Shown on map level `gameLevel`: a row with show condition 2 only on the level it names.
  bool ShownOn(int gameLevel) const;
};

// The settings keys one shelf is stored under.
struct ShelfKeys {
  std::string bought;
  std::string selected;
  std::string lastShow;
  std::string lastTime;

  static ShelfKeys ItemCategory(int cateId);
  static ShelfKeys Pets();
};

class ShopShelf {
 public:
  // Show conditions of special rows.
  static constexpr int kListedAsNormal = 1;
  static constexpr int kSpecialOfLevel = 2;
  static constexpr int kPreferredSpecial = 4;
  static constexpr int kOnlyOnLevel = 2;
  static constexpr std::chrono::hours kRotationPeriod{24};
  static constexpr int kNone = -1;

  ShopShelf(ShelfKeys keys, std::vector<ShopOffer> offers);
  // From the shop tables: every item row of the category, or every pet, in table order.
  static ShopShelf ItemCategory(int cateId);
  static ShopShelf Pets();

  const ShelfKeys& keys() const { return keys_; }
  const std::vector<ShopOffer>& offers() const { return offers_; }
  const ShopOffer* Find(int id) const;

  std::vector<int> Bought() const;
  bool IsOwned(int id) const;
  // Appends to the owned list; an id already owned is not listed twice.
  void AddBought(int id) const;
  int Selected() const;
  void SaveSelected(int id) const;

  // Due when never picked, when the stored time cannot be read, or 24 hours after the last pick.
  bool IsRotationDue(GameClock::TimePoint now) const;
  void StampRotation(GameClock::TimePoint now) const;
  int LastShown() const;

  // Every offer shown on the level that is not an unbought special, in table order.
  std::vector<const ShopOffer*> NormalList(int gameLevel) const;
  // Every unbought special shown on the level that is not listed as a normal item.
  std::vector<const ShopOffer*> SpecialList(int gameLevel) const;

  // The special slot's item: the first preferred special, else the first special of the level,
  // else the rotation's. The rotation advances (and is stamped) only when it is due; otherwise
  // it keeps showing its last item while that is still for sale. Null when nothing is offered.
  const ShopOffer* PickSpecial(int gameLevel, GameClock::TimePoint now) const;
  // The kiosk's bubble: the rotation is due and has an unbought special on this level.
  bool HasWaitingSpecial(int gameLevel, GameClock::TimePoint now) const;

  // The item shop's tabs are categories 1 to 3; vehicles are locked while the highest level
  // reached is 1, and their special does not call the player then.
  static constexpr int kCategoryCount = 3;
  static constexpr int kVehicleCategory = 1;
  static bool VehiclesLocked(int maxLevel) { return maxLevel < 2; }
  static bool ShouldShowShopBubble(int gameLevel, int maxLevel, GameClock::TimePoint now);
  static bool ShouldShowPetShopBubble(int gameLevel, GameClock::TimePoint now);

 private:
  const ShopOffer* Rotate(const std::vector<const ShopOffer*>& rotation, GameClock::TimePoint now) const;
  std::optional<GameClock::TimePoint> LastRotation() const;

  ShelfKeys keys_;
  std::vector<ShopOffer> offers_;
};

}  // namespace game
