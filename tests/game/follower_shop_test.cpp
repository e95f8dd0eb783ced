#include "game/characters/follower_shop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestShop final : public game::FollowerShop {
 public:
  int GetItemPrice(int rawPrice) const override { return rawPrice; }
  engine::Vector3 GetSpawnPoint() const override { return engine::Vector3(0); }
  engine::Vector3 SpawnEulerAngles() const override { return engine::Vector3(0); }
  game::GameBlocksManager* ShopBlocksManager() const override { return nullptr; }
};

// A purchase event's sender is an untyped pointer: only a shop that is alive now is taken for
// one, so anything else sending the event never gets read as a shop.
TEST(FollowerShopTest, OnlyALiveShopIsTakenForTheSenderOfAPurchase) {
  auto shop = std::make_unique<TestShop>();
  const game::FollowerShop* asShop = shop.get();
  EXPECT_EQ(game::FollowerShop::FromSender(asShop), asShop);
  const int notAShop = 0;
  EXPECT_EQ(game::FollowerShop::FromSender(&notAShop), nullptr);
  EXPECT_EQ(game::FollowerShop::FromSender(nullptr), nullptr);
  const void* gone = asShop;
  shop.reset();
  EXPECT_EQ(game::FollowerShop::FromSender(gone), nullptr);
}

}  // namespace
