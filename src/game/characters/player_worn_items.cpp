// What the user's character wears from the shops and the pet it leads. The shops fire the wear
// events with no sender: any sender is taken, so no shop check stands between a purchase and the
// character. Worn items and the pet are put on again from the shops' selections at every show.

#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/characters/pet_item_manager.h"
#include "game/characters/player_entity.h"
#include "game/characters/player_item_switcher.h"
#include "game/data/character_table.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/data/pet_table.h"
#include "game/data/shop_category_table.h"
#include "game/data/shop_item_table.h"
#include "game/input/camera_follower.h"
#include "game/input/test_camera_size_updater.h"
#include "game/shops/shop_shelf.h"

namespace game {

namespace {

// These values must match the category ids in the shop tables, since rows and events are compared
// with them directly.
enum WornCategory { kBoardCategory = 1, kOutfitCategory = 2, kHatCategory = 3 };
// How far the camera pulls back while the player rides.
constexpr float kRidingCameraOffset = -5;

void SetRidingCameraOffset(float offset) {
  if (!CameraFollower::Instance) return;
  if (auto* updater = CameraFollower::Instance->gameObject().GetComponent<TestCameraSizeUpdater>()) {
    updater->SetCameraOffsetValue(offset);
  }
}

}  // namespace

// Returns true for the four wear events even when their data is absent, so OnPlayerEvent does not
// go on to treat them as a purchase. The int is an item id for the change events but a category id
// for RemoveShopItem.
bool PlayerEntity::OnWornItemEvent(const PlayerEventArgs& e) {
  const int* data = e.Data<int>();
  if (e.Is(PlayerEventType::ChangeShopItem)) {
    if (data) ChangeShopItem(*data);
  } else if (e.Is(PlayerEventType::RemoveShopItem)) {
    if (data) RemoveShopItem(*data);
  } else if (e.Is(PlayerEventType::ChangePetShopItem)) {
    if (data) ChangePetShopItem(*data, false);
  } else if (e.Is(PlayerEventType::RemovePetShopItem)) {
    RemovePetShopItem();
  } else {
    return false;
  }
  return true;
}

// The component is looked up or added on the first call and then remembered, so the reference is
// valid on characters built without it.
PlayerItemSwitcher& PlayerEntity::ItemSwitcher() {
  if (!itemSwitcher_) {
    PlayerItemSwitcher* found = gameObject().GetComponent<PlayerItemSwitcher>();
    itemSwitcher_ = found ? found : gameObject().AddComponent<PlayerItemSwitcher>();
  }
  return *itemSwitcher_;
}

// Creates the manager on demand, while HidePet, ShowPet and GetPetTrans test petManager_
// themselves and so never add one to a character without a pet.
PetItemManager& PlayerEntity::PetManager() {
  if (!petManager_) {
    PetItemManager* found = gameObject().GetComponent<PetItemManager>();
    petManager_ = found ? found : gameObject().AddComponent<PetItemManager>();
  }
  return *petManager_;
}

void PlayerEntity::ChangeShopItem(int itemId) {
  if (itemId == ShopShelf::kNone) return;
  auto* table = GF::DataTable->GetDataTable<ShopItemTable>();
  const ShopItemTable* row = table ? table->GetDataRow(itemId) : nullptr;
  if (!row) return;
  switch (row->CategoryID) {
    case kHatCategory:
      ItemSwitcher().ChangeHat(row->Id, row->ItemModel);
      return;
    case kOutfitCategory:
      ItemSwitcher().ChangeOutfit(row->Id, row->ItemModel);
      return;
    case kBoardCategory:
      ItemSwitcher().ChangeSkate(row->Id, row->ItemModel);
      // For a board, FunctionValue is the riding speed. This runs even when ChangeSkate found the
      // same id and did nothing, so the speed is set again.
      SetRidingBoard(true, static_cast<float>(row->FunctionValue));
      return;
    default:
      return;
  }
}

void PlayerEntity::RemoveShopItem(int cateId) {
  switch (cateId) {
    case kHatCategory:
      ItemSwitcher().ChangeHat(PlayerItemSwitcher::kNone, "");
      return;
    case kOutfitCategory:
      ItemSwitcher().ChangeOutfit(PlayerItemSwitcher::kNone, "");
      return;
    case kBoardCategory:
      ItemSwitcher().ChangeSkate(PlayerItemSwitcher::kNone, "");
      // Goes back to the walking speed of the character's row; without a row the present speed
      // stays.
      SetRidingBoard(false, ActData() ? ActData()->MoveSpeed : skateSpeed);
      return;
    default:
      return;
  }
}

void PlayerEntity::SetRidingBoard(bool riding, float speed) {
  skateSpeed = speed;
  IsPlayerOnSkate = riding;
  // The queue steps back (or forward) once, when the board comes or goes.
  if (isUseSkate != riding) {
    // Swapping one board for another arrives with the flag already true, so the speed and camera
    // are set again but the queue is not moved a second time.
    isUseSkate = riding;
    SetFollowerCache_OffsetFromPlayer();
  }
  SetRidingCameraOffset(riding ? kRidingCameraOffset : 0);
}

void PlayerEntity::InitPlayerWithShopItem() {
  auto* categories = GF::DataTable->GetDataTable<ShopCategoryTable>();
  if (categories) {
    for (const ShopCategoryTable& category : categories->GetAllDataRows()) {
      ChangeShopItem(ShopShelf(ShelfKeys::ItemCategory(category.Id), {}).Selected());
    }
  }
  // ChangeShopItem ignores kNone, so an empty board shelf needs its own call to reset the speed,
  // queue and camera.
  if (ShopShelf(ShelfKeys::ItemCategory(kBoardCategory), {}).Selected() == ShopShelf::kNone)
    RemoveShopItem(kBoardCategory);
}

void PlayerEntity::ChangePetShopItem(int itemId, bool firstInit) {
  if (itemId == ShopShelf::kNone) return;
  auto* table = GF::DataTable->GetDataTable<PetTable>();
  const PetTable* row = table ? table->GetDataRow(itemId) : nullptr;
  if (row) PetManager().ChangePet(row->Id, row->ItemModel, firstInit);
}

void PlayerEntity::RemovePetShopItem() { PetManager().ChangePet(PetItemManager::kNone, "", false); }

void PlayerEntity::InitPet() {
  const int id = ShopShelf(ShelfKeys::Pets(), {}).Selected();
  // This has to come before ShowPet, which does nothing until a manager exists, and changing the
  // pet is what creates it.
  ChangePetShopItem(id, true);
  if (id != ShopShelf::kNone) ShowPet(true);
}

void PlayerEntity::HidePet() {
  if (petManager_) petManager_->HidePet();
}

void PlayerEntity::ShowPet(bool flag) {
  if (!petManager_) return;
  if (flag) {
    petManager_->ShowPet();
  } else {
    petManager_->HidePet();
  }
}

engine::Transform& PlayerEntity::GetPetTrans() {
  // Falls back to the character itself when there is no manager or no platform, so callers can use
  // the reference without a null check.
  engine::Transform* platform = petManager_ ? petManager_->GetPetTransform() : nullptr;
  return platform ? *platform : transform();
}

}  // namespace game
