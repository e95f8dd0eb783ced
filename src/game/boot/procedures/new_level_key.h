#pragma once
// The settings key "NEW_LV{0}": true (or missing) until the player first starts that level, so
// the start and the game-over flow both know whether a level is new to him.

#include <string>

#include "engine/format.h"

namespace game {

inline std::string NewLevelKey(int level) { return engine::Format("NEW_LV{0}", level); }

}  // namespace game
