#include "game/world/outside_follower_creator.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "game/world/level_entity.h"
#include "game/world/outside_follower_point.h"
#include "game/world/unlockable_item.h"

namespace game {

void OutsideFollowerCreator::Reflect(engine::FieldVisitor& v) {
  v.Field("FollowerType", FollowerType);
  v.Field("preUnlockItems", preUnlockItems);
}

bool OutsideFollowerCreator::AllPreItemsUnlocked() const {
  return std::all_of(preUnlockItems.begin(), preUnlockItems.end(),
                     [](const engine::Ref<UnlockableItem>& item) { return !item || item->IsUnlocked(); });
}

void OutsideFollowerCreator::Awake() {
  for (auto& pre : preUnlockItems) {
    if (!pre) continue;
    engine::Ref<OutsideFollowerCreator> self(this);
    pre->AddUnlockListener([self](UnlockableItem&) {
      if (self) self->OnPreItemUnlocked();
    });
  }
}

// The items have replayed their saved state by now (they come before the group in the level).
// A group that waits for nothing would otherwise never hear an unlock, and its points would
// never get a beggar: it starts here.
void OutsideFollowerCreator::Start() {
  if (!IsUnlocked && AllPreItemsUnlocked()) {
    IsUnlocked = true;
    Init(LevelEntity::Instance && LevelEntity::Instance->IsStart);
  }
}

void OutsideFollowerCreator::OnPreItemUnlocked() {
  if (IsUnlocked || !AllPreItemsUnlocked()) return;
  IsUnlocked = true;
  Init(LevelEntity::Instance && LevelEntity::Instance->IsStart);
}

void OutsideFollowerCreator::Init(bool isInGame) {
  followerPointList = gameObject().GetComponentsInChildren<OutsideFollowerPoint>(true);
  for (OutsideFollowerPoint* point : followerPointList) point->Init(FollowerType, isInGame);
}

}  // namespace game
