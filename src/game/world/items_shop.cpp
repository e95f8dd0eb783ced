/*
 * Opens a shop dialog when the player stands in an unlocked kiosk's zone. The zone's stay callback
 * passes its checks once per visit, then hands over to the camera focus, which holds the player
 * and schedules the dialog; without focus or a player the dialog comes directly. Control taken
 * from the player must be given back on every way out: the dialog's hide callback does it after a
 * showing, and each failure path does it itself. The pet kiosk changes only the dialog, the bubble
 * rule and the camera framing.
 */
#include "game/world/items_shop.h"

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/shops/shop_shelf.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

CameraSwitcher* ShopCameras() {
  return CameraFollower::Instance ? CameraFollower::Instance->gameObject().GetComponent<CameraSwitcher>() : nullptr;
}

PlayerEntity* Shopper() { return LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr; }

void HoldShopper(PlayerEntity& player) {
  player.SetCtrlable(false);
  player.SetMove(0);
}

}  // namespace

void ItemsShop::Reflect(engine::FieldVisitor& v) {
  UnlockableItem::Reflect(v);
  v.Field("shopTrigger", shopTrigger);
  v.Field("affordableSign", affordableSign);
  v.Field("showShopFocus", showShopFocus);
  v.Field("shopFocusPoint", shopFocusPoint);
  v.Field("shopLookPoint", shopLookPoint);
}

int ItemsShop::TriggerInstanceId() const { return shopTrigger ? shopTrigger->GetInstanceID() : 0; }

void ItemsShop::OnAwake() {
  UnlockableItem::OnAwake();
  if (TriggerHelper* zone = shopTrigger.get()) {
    // Stay rather than enter, so a kiosk unlocked while the player already stands in the zone
    // still opens.
    zone->onStay = [this](TriggerHelper&, engine::Collider& other) { OnShopStay(other); };
    zone->onExit = [this](TriggerHelper&, engine::Collider& other) { OnShopExit(other); };
  }
}

void ItemsShop::OnStart() {
  UnlockableItem::OnStart();
  mIsShow = false;
  if (engine::GameObject* sign = affordableSign.get()) sign->SetActive(false);
  engine::Ref<ItemsShop> self(this);
  // Owned by this kiosk, so OnDestroy cancels it if the level goes before the bubble is judged.
  world().scheduler().DelayedCall(
      kBubbleDelaySeconds,
      [self] {
        if (self) self->RefreshBubble();
      },
      this);
}

void ItemsShop::OnDestroy() {
  world().scheduler().CancelAll(*this);
  // The handlers hold a bare this, so they must not remain on a zone that outlives the kiosk.
  if (TriggerHelper* zone = shopTrigger.get()) {
    zone->onStay = nullptr;
    zone->onExit = nullptr;
  }
  UnlockableItem::OnDestroy();
}

bool ItemsShop::ShouldShowBubble() const {
  return ShopShelf::ShouldShowShopBubble(GF::UserData->GAME_LEVEL(), GF::UserData->GetMaxLevel(), GameClock().UtcNow());
}

void ItemsShop::RefreshBubble() {
  if (engine::GameObject* sign = affordableSign.get()) sign->SetActive(IsUnlocked() && ShouldShowBubble());
}

void ItemsShop::OnShopStay(engine::Collider& other) {
  if (mIsShow || !IsUnlocked() || !other.gameObject().CompareTag(Const::Tags::Player)) return;
  ZonePayer* payer = ZonePayer::Of(other);
  if (!payer || !payer->CanTrigger(TriggerInstanceId())) return;
  // Latched until the player leaves the zone; otherwise closing the dialog while still standing
  // there would open it again at once.
  mIsShow = true;
  // Without the level's character there is nobody to focus on: the shop opens at once.
  if (PlayerEntity* player = Shopper()) {
    ShowShopFocusCamera(*player);
  } else {
    ShowDialogView();
  }
}

void ItemsShop::OnShopExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(Const::Tags::Player)) mIsShow = false;
}

engine::Transform& ItemsShop::FocusTarget(PlayerEntity& player) const { return player.transform(); }

void ItemsShop::ShowShopFocusCamera(PlayerEntity& player) {
  if (!showShopFocus) {
    ShowDialogView();
    return;
  }
  if (CameraSwitcher* cameras = ShopCameras(); cameras && shopFocusPoint) {
    // Only the height changes: with a drop of 1.5, a focus point at y 10 puts the camera at 8.5.
    const engine::Vector3 from = shopFocusPoint->position() - engine::Vector3(0, FocusDrop(), 0);
    engine::Transform& target = shopLookPoint ? *shopLookPoint : FocusTarget(player);
    cameras->FocusUnlockPoint(target, from, shopFocusPoint->eulerAngles(), kFocusHoldSeconds, true);
  }
  // Held even when there was no camera to move, so he cannot walk off during the delay before the
  // dialog.
  HoldShopper(player);
  engine::Ref<ItemsShop> self(this);
  world().scheduler().DelayedCall(
      kDialogDelaySeconds,
      [self] {
        if (self) self->ShowDialogView();
      },
      this, true);
}

void ItemsShop::ShowDialogView() {
  PlayerEntity* player = Shopper();
  LevelHud* hud = LevelHud::Open();
  if (!hud) {
    engine::Log::Warning("{0}: no HUD is open; the shop cannot show.", gameObject().name());
    if (player) player->SetCtrlable(true);
    return;
  }
  if (player) {
    // Repeated here because the path without camera focus arrives with the player still under
    // control.
    HoldShopper(*player);
    player->StopAllFollowerMovement();
  }
  UIAction onHide = [] {
    HudAds::ShowBannerAd();
    // Looked up afresh, since the character may be gone by the time the dialog closes.
    if (PlayerEntity* p = Shopper()) p->SetCtrlable(true);
  };
  if (hud->ShowDialog(DialogView(), ParamMap{Const::UIParmKey::OnHide(std::move(onHide))}) < 0) {
    if (player) player->SetCtrlable(true);
    return;
  }
  // Reached only once the dialog is up, so a failed opening leaves the banner alone.
  HudAds::HideBannerAd();
}

bool ItemPetShop::ShouldShowBubble() const {
  return ShopShelf::ShouldShowPetShopBubble(GF::UserData->GAME_LEVEL(), GameClock().UtcNow());
}

// Used only when no shopLookPoint is set, as that point takes precedence for both kiosks.
engine::Transform& ItemPetShop::FocusTarget(PlayerEntity& player) const { return player.GetPetTrans(); }

}  // namespace game
