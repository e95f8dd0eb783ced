#pragma once
// AISleepZone: beds where AI workers rest while no facility has work for them. A resting
// worker holds one cell by his entity id; the cell is his walking target until he leaves.
// The zone's capacity line sets how many beds are in use (all cells without such a line), so
// an upgrade bought here gives beds. It takes no followers and saves no cells.

#include <string_view>

#include "game/world/upgradable_unlockable.h"

namespace game {

class AIPlayerEntity;

class AISleepZone : public UpgradableUnlockable {
 public:
  static constexpr std::string_view kTypeName = "AISleepZone";

  // The first free bed takes the worker and becomes his destination; false, leaving his
  // destination as it was, when every bed is taken.
  bool AddAIPlayer(AIPlayerEntity& ai);
  // Frees the bed held by that worker, if any.
  void RemoveAIPlayer(int entityId);
  // The bed held by that worker, or -1.
  int CellOf(int entityId) const;

  void OnStart() override;
};

}  // namespace game
