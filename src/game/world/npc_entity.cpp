/*
 * Puts a character into the pose it was shown with; pose 0 keeps what the base set up.
 */
#include "game/world/npc_entity.h"

namespace game {

void NpcEntity::OnShow(const framework::UserData& userData) {
  ActControllerBase::OnShow(userData);
  int pose = showParams().Get(ShowParams::DefaultAnim);
  if (pose == 0) return;
  SetMove(kOtherAnimMove);
  SetOtherAnimType(static_cast<float>(pose));
}

}  // namespace game
