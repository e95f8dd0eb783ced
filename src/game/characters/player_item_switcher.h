#pragma once
// PlayerItemSwitcher: what the player's character wears from the item shop — a hat in the rig's
// hat slot, an outfit stitched over its clothes (ClothChanger) and a board it rides, which lifts
// the rig onto the deck and switches the walk to the riding pose. Each slot holds one item by id;
// asking for the item already worn does nothing, and -1 takes the slot's item off. A model that
// does not exist logs "Prefab Lost: " and leaves the slot empty.
//
// It only dresses: the speed, the queue's spacing and the camera that come with a board are the
// player's (PlayerEntity::ChangeShopItem), and which item is worn is the shop's.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerItemSwitcher : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PlayerItemSwitcher";
  static constexpr int kNone = -1;
  // The walk type of the riding pose, and how far the deck lifts the rig.
  static constexpr int kRidingWalkType = 3;
  static constexpr float kDeckHeight = 0.22f;
  // "PLAYER_OUTFIT_PATH": the worn outfit's model, read by scenes that dress the player outside
  // the level.
  static constexpr std::string_view kOutfitPathKey = "PLAYER_OUTFIT_PATH";

  void Awake() override;

  void ChangeHat(int id, std::string_view model);
  void ChangeOutfit(int id, std::string_view model);
  void ChangeSkate(int id, std::string_view model);
  void RemoveHat();
  void RemoveOutfit();
  void RemoveSkate();

  int lastHatId() const { return lastHatId_; }
  int lastOutfitId() const { return lastOutfitId_; }
  int lastSkateId() const { return lastSkateId_; }
  bool IsRiding() const { return riding_; }
  engine::GameObject* hatObj() const { return hatObj_.get(); }
  engine::GameObject* skateObj() const { return skateObj_.get(); }
  engine::GameObject* changedOutfit() const { return changedOutfit_.get(); }

 private:
  void SetRiding(bool riding);
  void DestroyModel(engine::Ref<engine::GameObject>& model);

  engine::Ref<engine::Transform> hatParent_;
  engine::Ref<engine::Transform> skateParent_;
  engine::Ref<engine::Transform> rigRoot_;
  engine::Ref<engine::GameObject> hatObj_, skateObj_, changedOutfit_;
  int lastHatId_ = kNone;
  int lastSkateId_ = kNone;
  int lastOutfitId_ = kNone;
  bool riding_ = false;
  float rigRestY_ = 0;
};

}  // namespace game
