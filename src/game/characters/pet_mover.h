#pragma once
// PetMover: on the pet's platform. Once given its master it keeps the platform at `queueOffset`
// in the master's frame — beside and a little behind him — turning to the master's heading and
// catching up smoothly instead of being fixed to him, twice as fast while he rides a board and
// twice as fast again on the first map, where the player is still learning to steer.
//
// It moves only the platform; the pet on it and when it is shown are PetItemManager's.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

namespace game {

class PetMover : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PetMover";
  // Closer than this the platform stands still rather than trembling.
  static constexpr float kStopDistance = 0.1f;
  static constexpr float kFirstMapFactor = 2;

  engine::Vector3 queueOffset{-1.3f, 0, -1.1f};
  float moveSpeed = 1;
  bool isFollowPlayer = false;
  engine::Ref<engine::Transform> masterTrans;
  engine::Vector3 lastPos{0};
  float fixFactor = 1;

  // Starts following `playerTrans`, placed at once where it trails him.
  void ShowPetWithPlayer(engine::Transform& playerTrans);
  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Vector3 Target() const;
};

}  // namespace game
