/*
 * A zero or absent pose parameter leaves the character as the base class's show set it up.
 */
#include "game/world/npc_entity.h"

namespace game {

void NpcEntity::OnShow(const framework::UserData& userData) {
  ActControllerBase::OnShow(userData);
  int pose = GetParam<int>(showParams(), "DefaultAnim", 0);
  if (pose == 0) return;
  SetMove(kOtherAnimMove);
  SetOtherAnimType(static_cast<float>(pose));
}

}  // namespace game
