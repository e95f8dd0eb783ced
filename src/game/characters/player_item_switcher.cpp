/*
 * Swaps the models on a character's hat slot, body and board slot. Awake finds or creates the
 * places to hang them and has to run first, since the change calls read those places and the rig's
 * rest height. A change skips an id that is already worn, takes off the old model, builds the new
 * one and records the id only when that worked. Hats and boards come from ShopItemModels and are
 * destroyed here, outfits go through ClothChanger, and board changes end in SetRiding.
 */
#include "game/characters/player_item_switcher.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/characters/act_controller_base.h"
#include "game/characters/character_rig.h"
#include "game/characters/cloth_changer.h"
#include "game/characters/shop_item_models.h"
#include "game/data/character_table.h"

namespace game {

namespace {

constexpr std::string_view kSkateSlotName = "SkateSlot";
constexpr std::string_view kRigRootName = "Rig";

}  // namespace

void PlayerItemSwitcher::Awake() {
  engine::GameObject& root = gameObject();
  if (const CharacterRig* rig = root.GetComponent<CharacterRig>()) hatParent_ = rig->hatSlot();
  engine::GameObject* slot = root.FindInChildren(kSkateSlotName);
  if (!slot) slot = root.CreateChild(std::string(kSkateSlotName));
  slot->SetActive(false);
  skateParent_ = &slot->transform();
  if (engine::GameObject* rig = root.FindInChildren(kRigRootName)) {
    rigRoot_ = &rig->transform();
    // Read before any ride, so SetRiding works from a fixed base. With a rest height of 0.1 the
    // rig rides at 0.32, and a second board in a row still gives 0.32 instead of adding another
    // 0.22.
    rigRestY_ = rig->transform().localPosition().y;
  }
}

// Takes the caller's reference itself, so the member ends up null and its getter stops returning
// the destroyed object. An empty slot passes through unchanged.
void PlayerItemSwitcher::DestroyModel(engine::Ref<engine::GameObject>& model) {
  if (model) world().Destroy(model.get());
  model = nullptr;
}

void PlayerItemSwitcher::ChangeHat(int id, std::string_view model) {
  if (id == kNone) {
    RemoveHat();
    return;
  }
  if (id == lastHatId_) return;
  engine::Log::Info("ChangeHat: {0}", model);
  DestroyModel(hatObj_);
  engine::GameObject* hat = hatParent_ ? ShopItemModels::Build(hatParent_->gameObject(), model) : nullptr;
  if (!hat) {
    engine::Log::Warning("Prefab Lost: {0}", model);
    // Forgetting the id lets the next request for the same item try again instead of stopping at
    // the check above.
    lastHatId_ = kNone;
    return;
  }
  hatObj_ = hat;
  lastHatId_ = id;
}

void PlayerItemSwitcher::RemoveHat() {
  lastHatId_ = kNone;
  DestroyModel(hatObj_);
}

void PlayerItemSwitcher::ChangeOutfit(int id, std::string_view model) {
  if (id == kNone) {
    RemoveOutfit();
    return;
  }
  if (id == lastOutfitId_) return;
  engine::Log::Info("ChangeOutfit: {0}", model);
  if (ClothChanger* changer = gameObject().GetComponent<ClothChanger>()) changer->RemoveCloth();
  engine::GameObject* outfit = ClothChanger::Dress(gameObject(), model);
  if (!outfit) {
    engine::Log::Warning("Prefab Lost: {0}", model);
    lastOutfitId_ = kNone;
    changedOutfit_ = nullptr;
    return;
  }
  changedOutfit_ = outfit;
  lastOutfitId_ = id;
  GF::Setting->SetString(kOutfitPathKey, model);
}

void PlayerItemSwitcher::RemoveOutfit() {
  lastOutfitId_ = kNone;
  if (ClothChanger* changer = gameObject().GetComponent<ClothChanger>()) changer->RemoveCloth();
  changedOutfit_ = nullptr;
  GF::Setting->SetString(kOutfitPathKey, "");
}

void PlayerItemSwitcher::ChangeSkate(int id, std::string_view model) {
  if (id == kNone) {
    RemoveSkate();
    return;
  }
  if (id == lastSkateId_) return;
  engine::Log::Info("ChangeSkate: {0}", model);
  DestroyModel(skateObj_);
  engine::GameObject* board = skateParent_ ? ShopItemModels::Build(skateParent_->gameObject(), model) : nullptr;
  if (!board) {
    engine::Log::Warning("Prefab Lost: {0}", model);
    lastSkateId_ = kNone;
    // The old board is already gone at this point, so the rig has to come down and the walk type
    // has to return to the row's.
    SetRiding(false);
    return;
  }
  skateObj_ = board;
  lastSkateId_ = id;
  SetRiding(true);
}

void PlayerItemSwitcher::RemoveSkate() {
  lastSkateId_ = kNone;
  DestroyModel(skateObj_);
  SetRiding(false);
}

void PlayerItemSwitcher::SetRiding(bool riding) {
  riding_ = riding;
  if (skateParent_) skateParent_->gameObject().SetActive(riding);
  if (rigRoot_) {
    engine::Vector3 at = rigRoot_->localPosition();
    at.y = rigRestY_ + (riding ? kDeckHeight : 0);
    rigRoot_->SetLocalPosition(at);
  }
  auto* actor = gameObject().GetComponent<ActControllerBase>();
  if (!actor) return;
  const CharacterTable* row = actor->ActData();
  // Off the board the character walks as its row says, also when the board never loaded.
  actor->SetMoveAnimType(riding ? kRidingWalkType : (row ? row->WalkType : 0));
}

}  // namespace game
