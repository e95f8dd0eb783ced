/*
 * Holds the pointer to the open HUD, which it doesn't own.
 */
#include "game/world/level_hud.h"

namespace game {

namespace {

LevelHud* openHud = nullptr;

}  // namespace

LevelHud* LevelHud::Open() { return openHud; }

void LevelHud::SetOpen(LevelHud* hud) { openHud = hud; }

}  // namespace game
