/*
 * Turns the player's presence in the trigger zone into show and hide events for the hire panel,
 * and keeps the sign in step with the player's money. OnAwake hooks the zone's callbacks and
 * OnStart the money event; OnDestroy takes both away again, since their handlers capture this
 * object. mIsShow holds the state announced last, so standing in the zone announces the panel once
 * and not on every stay call.
 */
#include "game/world/employees_shop.h"

#include <cmath>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "framework/event_pool.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

void EmployeesShop::Reflect(engine::FieldVisitor& v) {
  UnlockableItem::Reflect(v);
  v.Field("affordableSign", affordableSign);
  v.Field("priceRatio", priceRatio);
  v.Field("shopTrigger", shopTrigger);
}

int EmployeesShop::TriggerInstanceId() const { return shopTrigger ? shopTrigger->GetInstanceID() : 0; }

void EmployeesShop::OnAwake() {
  UnlockableItem::OnAwake();
  if (TriggerHelper* zone = shopTrigger.get()) {
    zone->onStay = [this](TriggerHelper&, engine::Collider& other) { OnShopStay(other); };
    zone->onExit = [this](TriggerHelper&, engine::Collider& other) { OnShopExit(other); };
  }
}

void EmployeesShop::OnStart() {
  UnlockableItem::OnStart();
  SetIsShow(false);
  SpawnCharacters();
  moneyChanged_ =
      GF::Event->Subscribe<UserDataChangedEventArgs>([this](const void*, const UserDataChangedEventArgs& e) {
        if (e.Is(UserDataType::MONEY)) SetAffordableSign(IsUnlocked() && AnyOfferAffordable());
      });
  SetAffordableSign(false);
}

void EmployeesShop::OnDestroy() {
  if (TriggerHelper* zone = shopTrigger.get()) {
    zone->onStay = nullptr;
    zone->onExit = nullptr;
  }
  // The pool itself is tested too, so a shop destroyed after the pool is gone does not reach into
  // it.
  if (moneyChanged_ && GF::Event) GF::Event->Unsubscribe(moneyChanged_);
  UnlockableItem::OnDestroy();
}

void EmployeesShop::SetIsShow(bool show) {
  mIsShow = show;
  // The sender travels as an untyped pointer and this class has two bases, so the FollowerShop
  // part must be passed: a receiver casting back to FollowerShop could otherwise get the wrong
  // address.
  GF::Event->Fire(static_cast<const FollowerShop*>(this),
                  PlayerEventArgs::Fill(PlayerEventType::TriggerShopPanel, show));
}

void EmployeesShop::OnShopStay(engine::Collider& other) {
  // Tested on stay rather than on entry, so a kiosk unlocked while the player already stands
  // inside still opens its panel.
  if (mIsShow || !IsUnlocked() || !other.gameObject().CompareTag(Const::Tags::Player)) return;
  ZonePayer* payer = ZonePayer::Of(other);
  if (!payer || !payer->CanTrigger(TriggerInstanceId())) return;
  SetIsShow(true);
}

void EmployeesShop::OnShopExit(engine::Collider& other) {
  if (mIsShow && other.gameObject().CompareTag(Const::Tags::Player)) SetIsShow(false);
}

int EmployeesShop::GetItemPrice(int rawPrice) const {
  return static_cast<int>(std::ceil(priceRatio * static_cast<double>(rawPrice)));
}

engine::Vector3 EmployeesShop::GetSpawnPoint() const {
  return transform().position() + transform().forward() * kSpawnDistance;
}

engine::Vector3 EmployeesShop::SpawnEulerAngles() const { return transform().eulerAngles(); }

GameBlocksManager* EmployeesShop::ShopBlocksManager() const {
  // The block's own manager goes before the level's. The result is null when neither exists, which
  // AnyOfferAffordable takes as nothing to buy.
  if (ParentBlock() && ParentBlock()->Manager) return ParentBlock()->Manager;
  return LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
}

void EmployeesShop::SetAffordableSign(bool v) {
  if (engine::GameObject* sign = affordableSign.get()) sign->SetActive(v);
}

bool EmployeesShop::AnyOfferAffordable() const {
  GameBlocksManager* blocks = ShopBlocksManager();
  if (!blocks) return false;
  const int money = GF::UserData->MONEY();
  for (const auto& [id, prices] : blocks->ShopItemsList) {
    // Compares the shop's price, not the listed one: at a ratio of 1.5 an offer listed at 5 comes
    // to 7.5, costs 8 and lights the sign from 8 money on.
    if (blocks->GetShopItemAmount(id) > 0 && GetItemPrice(blocks->GetItemPrice(id)) <= money) return true;
  }
  return false;
}

}  // namespace game
