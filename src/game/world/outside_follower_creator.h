#pragma once
// OutsideFollowerCreator: a group of beggar points at the level's edge. The group waits for its
// pre-unlock items (the area behind it being bought) and then starts its points; a group that
// waits for nothing starts at once. It places no beggar itself: each OutsideFollowerPoint does,
// out of the camera's sight. Nothing of it is saved.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace game {

class OutsideFollowerPoint;
class UnlockableItem;

class OutsideFollowerCreator final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "OutsideFollowerCreator";

  // The kind a collector must be able to take.
  ActType FollowerType = ActType::HomelessCharacter;
  std::vector<engine::Ref<UnlockableItem>> preUnlockItems;
  std::vector<OutsideFollowerPoint*> followerPointList;
  bool IsUnlocked = false;

  // Collects the group's points and starts each; `isInGame` (the level is being played) makes
  // the first beggars wait a point's interval instead of a second.
  void Init(bool isInGame);
  bool AllPreItemsUnlocked() const;

  void Awake() override;
  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnPreItemUnlocked();
};

}  // namespace game
