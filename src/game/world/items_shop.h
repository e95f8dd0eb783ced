#pragma once
// ItemsShop: the item shop kiosk. Once bought, the player stepping into its zone gets the shop:
// the camera cuts to the kiosk's focus point looking at him, he stops, and half a second later
// the item shop dialog slides up; closing it gives him control back. A bubble over the kiosk
// says a special item is waiting (the daily rotation is due and has one for sale).
//
// ItemPetShop is the same kiosk for pets: the camera looks at the player's pet instead, from
// 1.5 units lower. What the dialogs sell and how is theirs; the kiosk's record is the
// unlockable's.

#include <string_view>

#include "engine/object.h"
#include "game/data/enums.h"
#include "game/world/unlockable_item.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class PlayerEntity;

class ItemsShop : public UnlockableItem {
 public:
  static constexpr std::string_view kTypeName = "ItemsShop";
  // The bubble is judged this long after the kiosk starts, once the level has settled.
  static constexpr float kBubbleDelaySeconds = 1.5f;
  // The dialog follows the camera's cut after this long, on real time.
  static constexpr float kDialogDelaySeconds = 0.5f;
  static constexpr float kFocusHoldSeconds = 1;

  engine::Ref<TriggerHelper> shopTrigger;
  engine::Ref<engine::GameObject> affordableSign;
  bool showShopFocus = true;
  engine::Ref<engine::Transform> shopFocusPoint;
  // Where the focus camera looks, when set: a point below and in front of the player, so he
  // stands in the upper part of the screen, above the dialog, rather than behind it.
  engine::Ref<engine::Transform> shopLookPoint;

  bool IsShow() const { return mIsShow; }
  int TriggerInstanceId() const override;

  virtual void ShowShopFocusCamera(PlayerEntity& player);
  virtual void ShowDialogView();
  // Shows or hides the bubble by the shop's rule.
  void RefreshBubble();

  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  virtual UIViews DialogView() const { return UIViews::ItemsShopDialog; }
  virtual bool ShouldShowBubble() const;
  // What the camera looks at, and how far below the focus point it stands.
  virtual engine::Transform& FocusTarget(PlayerEntity& player) const;
  virtual float FocusDrop() const { return 0; }

 private:
  void OnShopStay(engine::Collider& other);
  void OnShopExit(engine::Collider& other);

  bool mIsShow = false;
};

class ItemPetShop : public ItemsShop {
 public:
  static constexpr std::string_view kTypeName = "ItemPetShop";
  static constexpr float kPetFocusDrop = 1.5f;

 protected:
  UIViews DialogView() const override { return UIViews::ItemsPetShopDialog; }
  bool ShouldShowBubble() const override;
  engine::Transform& FocusTarget(PlayerEntity& player) const override;
  float FocusDrop() const override { return kPetFocusDrop; }
};

}  // namespace game
