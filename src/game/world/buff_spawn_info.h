#pragma once
// BuffSpawnInfo: one buff a game block may put on its ground — the buff row, the points it may
// stand on (one is drawn at random), the items of which at least one must be bought before it
// appears (none: it may always appear), and where the camera looks when it is taken. A plain
// record of level data; when and where a pickup appears is the block's.

#include <cstdint>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/world/unlockable_item.h"

namespace game {

struct BuffSpawnInfo {
  std::int32_t buffId = 0;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  std::vector<engine::Ref<UnlockableItem>> unlockableItems;
  engine::Ref<engine::Transform> focusPoint;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("buffId", buffId);
    v.Field("spawnPoints", spawnPoints);
    v.Field("unlockableItems", unlockableItems);
    v.Field("focusPoint", focusPoint);
  }
};

}  // namespace game
