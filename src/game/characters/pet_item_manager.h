#pragma once
// PetItemManager: the player's pet — a pet model standing on a small platform that trails the
// character (PetMover). The platform is a root object of the character's scene, so the pet lags
// and turns on its own instead of being bolted to the character; it is made with the first pet
// and destroyed with the last. Asking for the pet already shown does nothing; a pet changed
// after the first set-up arrives in a puff of smoke. A model that does not exist logs
// "Prefab Lost: " and leaves no pet.
//
// Which pet is selected is the pet shop's; showing and hiding follow the character's own show.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PetItemManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PetItemManager";
  static constexpr int kNone = -1;
  // The pet stands this high on its platform.
  static constexpr float kPetHeight = 0.409f;
  static constexpr float kPetScale = 1.5f;
  static constexpr std::string_view kSmoke = "SmokeExplosionWhite";
  static constexpr float kSmokeScale = 1.5f;
  static constexpr float kSmokeSeconds = 3;

  void ChangePet(int id, std::string_view model, bool firstSetUp);
  void RemovePet();
  void ShowPet();
  void HidePet();
  // The platform, or null without a pet.
  engine::Transform* GetPetTransform() const;

  int lastPetId() const { return lastPetId_; }
  engine::GameObject* petObj() const { return petObj_.get(); }
  void OnDestroy() override;

 private:
  bool EnsurePlatform(std::string_view petModel);

  engine::Ref<engine::GameObject> petObj_;
  engine::Ref<engine::GameObject> platform_;
  int lastPetId_ = kNone;
};

}  // namespace game
