/*
 * Builds the pet from two scene objects, a root-level holder that does the moving and a pet model
 * built on it, and swaps or tears them down on request. ChangePet goes through EnsurePlatform
 * first and then builds the model; lastPetId_ takes the new id only once the model stands.
 * RemovePet drops both objects and the id together. OnDestroy has to call it because a root object
 * does not go away with the character.
 */
#include "game/characters/pet_item_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/pet_mover.h"
#include "game/characters/shop_item_models.h"
#include "game/world/entity_extension.h"

namespace game {

bool PetItemManager::EnsurePlatform(std::string_view petModel) {
  if (platform_) return true;
  engine::Scene* scene = gameObject().scene();
  engine::GameObject* holder = scene ? scene->CreateRoot("PetPlatform") : nullptr;
  engine::GameObject* platform = holder ? ShopItemModels::Build(*holder, ShopItemModels::kPetPlatform) : nullptr;
  if (!platform) {
    // The holder exists before its model is built, so a failed build would otherwise leave an
    // empty root in the scene.
    if (holder) world().Destroy(holder);
    engine::Log::Warning("Pet Platform Lost: {0}", petModel);
    return false;
  }
  // Set only after the model was built, so the early return above can take a non-null platform_ as
  // complete.
  platform_ = holder;
  holder->AddComponent<PetMover>()->ShowPetWithPlayer(transform());
  return true;
}

void PetItemManager::ChangePet(int id, std::string_view model, bool firstSetUp) {
  if (id == kNone) {
    RemovePet();
    return;
  }
  if (id == lastPetId_) return;
  if (petObj_) world().Destroy(petObj_.get());
  petObj_ = nullptr;
  if (!EnsurePlatform(model)) {
    // With the id back at kNone, asking for the same pet again gets past the equality test and
    // tries once more.
    lastPetId_ = kNone;
    return;
  }
  engine::Log::Info("ChangePet: {0}", model);
  engine::GameObject* pet = ShopItemModels::Build(*platform_, model);
  if (!pet) {
    engine::Log::Warning("Prefab Lost: {0}", model);
    lastPetId_ = kNone;
    return;
  }
  pet->transform().SetLocalPosition(engine::Vector3(0, kPetHeight, 0));
  pet->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  pet->transform().SetLocalScale(engine::Vector3(kPetScale));
  petObj_ = pet;
  lastPetId_ = id;
  if (!firstSetUp) {
    EntityExtension::ShowParticleBigger(kSmoke, platform_->transform().position() + engine::Vector3(0, 1, 0),
                                        kSmokeScale, kSmokeSeconds);
  }
}

void PetItemManager::RemovePet() {
  lastPetId_ = kNone;
  if (platform_) world().Destroy(platform_.get());
  platform_ = nullptr;
  petObj_ = nullptr;
}

void PetItemManager::ShowPet() {
  if (!platform_) return;
  platform_->SetActive(true);
  // Back from wherever the character was, the pet starts beside him again.
  if (auto* mover = platform_->GetComponent<PetMover>()) mover->ShowPetWithPlayer(transform());
}

void PetItemManager::HidePet() {
  if (platform_) platform_->SetActive(false);
}

engine::Transform* PetItemManager::GetPetTransform() const { return platform_ ? &platform_->transform() : nullptr; }

void PetItemManager::OnDestroy() { RemovePet(); }

}  // namespace game
