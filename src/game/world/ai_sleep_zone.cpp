/*
 * Gives resting workers a bed each and finds it again by entity id, refreshing the count text
 * whenever a bed is taken or freed.
 */
#include "game/world/ai_sleep_zone.h"

#include "game/characters/ai_player_entity.h"

namespace game {

void AISleepZone::OnStart() {
  UpgradableUnlockable::OnStart();
  if (!GetLevelRows(CapacityItemId)) SetCapacity(MaxCapacity());
}

bool AISleepZone::AddAIPlayer(AIPlayerEntity& ai) {
  int held = CellOf(ai.Id());
  // A worker who already holds a bed keeps it, so asking twice never takes a second one.
  int index = held >= 0 ? held : followerCells.FreeCell();
  if (index < 0) return false;
  FollowerCellInfo& cell = followerCells.Occupy(index, ai.Id(), static_cast<int>(ai.RoleType()), 0);
  cell.Moving = false;
  ai.SetAIDestination(cell.CellPosition);
  RefreshFollowerCountText();
  return true;
}

void AISleepZone::RemoveAIPlayer(int entityId) {
  int index = CellOf(entityId);
  if (index < 0) return;
  followerCells[static_cast<std::size_t>(index)].Reset();
  RefreshFollowerCountText();
}

int AISleepZone::CellOf(int entityId) const {
  // Cells past the usable count are not searched.
  for (int i = 0; i < followerCells.Usable(); ++i) {
    if (followerCells.Holds(i, entityId)) return i;
  }
  return -1;
}

}  // namespace game
