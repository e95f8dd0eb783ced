#pragma once
// FollowerShop: what a character buying followers or employees needs of the shop it buys from:
// the shop's price rule, where hires appear, which way they face and the blocks manager that
// counts the shop's stock. The employees shop is one; the purchase itself is the character's.
// Shops send the BuyFollower player event with themselves, as FollowerShop, as its sender.
// An event's sender is an untyped pointer, so a buyer takes it for a shop only when it is one
// of the shops alive now (FromSender); anything else that sends the event buys nothing.

#include <set>

#include "engine/math.h"

namespace game {

class GameBlocksManager;

class FollowerShop {
 public:
  FollowerShop() { Live().insert(this); }
  FollowerShop(const FollowerShop&) : FollowerShop() {}
  FollowerShop& operator=(const FollowerShop&) = default;
  virtual ~FollowerShop() { Live().erase(this); }

  // The shop an event came from, or null when its sender is not a live shop.
  static const FollowerShop* FromSender(const void* sender) {
    for (const FollowerShop* shop : Live()) {
      if (static_cast<const void*>(shop) == sender) return shop;
    }
    return nullptr;
  }

  // The shop's own price for an offer whose listed price is `rawPrice`.
  virtual int GetItemPrice(int rawPrice) const = 0;
  virtual engine::Vector3 GetSpawnPoint() const = 0;
  virtual engine::Vector3 SpawnEulerAngles() const = 0;
  // Null when the shop stands outside any managed level.
  virtual GameBlocksManager* ShopBlocksManager() const = 0;

 private:
  static std::set<const FollowerShop*>& Live() {
    static std::set<const FollowerShop*> shops;
    return shops;
  }
};

}  // namespace game
