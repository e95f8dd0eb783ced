#pragma once
// FollowerShop: what a character buying followers or employees needs of the shop it buys from:
// the shop's price rule, where hires appear, which way they face and the blocks manager that
// counts the shop's stock. The employees shop is one; the purchase itself is the character's.
// Shops send the BuyFollower player event with themselves, as FollowerShop, as its sender.

#include "engine/math.h"

namespace game {

class GameBlocksManager;

class FollowerShop {
 public:
  virtual ~FollowerShop() = default;

  // The shop's own price for an offer whose listed price is `rawPrice`.
  virtual int GetItemPrice(int rawPrice) const = 0;
  virtual engine::Vector3 GetSpawnPoint() const = 0;
  virtual engine::Vector3 SpawnEulerAngles() const = 0;
  // Null when the shop stands outside any managed level.
  virtual GameBlocksManager* ShopBlocksManager() const = 0;
};

}  // namespace game
