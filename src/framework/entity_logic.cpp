/*
 * Reads the id through the linked Entity and keeps the visible flag matched to activation.
 */
#include "framework/entity_logic.h"

#include "engine/game_object.h"
#include "framework/entity.h"

namespace framework {

int EntityLogic::Id() const { return entity_ ? entity_->id() : 0; }

void EntityLogic::SetVisible(bool visible) {
  visible_ = visible;
  gameObject().SetActive(visible);
}

}  // namespace framework
