#pragma once
// What the report tells of the level being played: which of its unlockable items are bought
// and which are not (by object name), the bought facilities' upgrade levels, and the player's
// queue by act type, and where the level's guide stands. It reads the level;
// it never changes it.

#include <map>
#include <string>

#include "app/run_report.h"

namespace app {

// Fills `unlocked`, `locked`, `upgrades`, `followers`, `ai_workers`, `worker_deliveries` and, on a level with a
// guide, `guide_step`; leaves them empty without a level.
void SummarizeLevel(RunReport& report);
// What the shops' selections dress the player in, by slot name; the report's `worn`.
std::map<std::string, int> WornItems();

}  // namespace app
