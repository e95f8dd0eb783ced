#pragma once
// EmployeesShop: the employee kiosk. Once bought, standing in its zone opens the HUD's hire
// panel (the TriggerShopPanel event, the shop as sender) and leaving the zone closes it at
// once. It prices the offers for the HUD, the guide and the buyer, tells where hires appear,
// and shows a sign while the player can afford an offer.
//
// The purchase itself is the player's (PlayerEntity::BuyFollower); the level hires the worker.
// Its record is the unlockable's: nothing of the shop itself is kept.

#include <string_view>

#include "engine/object.h"
#include "framework/event_pool.h"
#include "game/characters/follower_shop.h"
#include "game/world/unlockable_item.h"

namespace game {

class EmployeesShop : public UnlockableItem, public FollowerShop {
 public:
  static constexpr std::string_view kTypeName = "EmployeesShop";
  // Hires appear this far in front of the kiosk.
  static constexpr float kSpawnDistance = 1.5f;

  engine::Ref<engine::GameObject> affordableSign;
  float priceRatio = 1;
  engine::Ref<TriggerHelper> shopTrigger;

  bool IsShow() const { return mIsShow; }
  void SetIsShow(bool show);
  // The shop's price: the listed price times `priceRatio`, rounded up.
  int GetItemPrice(int rawPrice) const override;
  engine::Vector3 GetSpawnPoint() const override;
  engine::Vector3 SpawnEulerAngles() const override;
  GameBlocksManager* ShopBlocksManager() const override;
  void SetAffordableSign(bool v);
  // Whether any offer still on sale costs no more than the money there is.
  bool AnyOfferAffordable() const;
  // The zone's id: the guide and the player's trigger rule name the kiosk by it.
  int TriggerInstanceId() const override;

  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnShopStay(engine::Collider& other);
  void OnShopExit(engine::Collider& other);

  bool mIsShow = false;
  framework::EventSubscription moneyChanged_{};
};

}  // namespace game
