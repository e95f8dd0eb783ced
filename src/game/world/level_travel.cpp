/*
 * Keeps one replaceable handler and passes requests to change maps on to it.
 */
#include "game/world/level_travel.h"

#include "engine/log.h"

namespace game {

LevelTravel::Handler& LevelTravel::Current() {
  static Handler handler;
  return handler;
}

void LevelTravel::SetHandler(Handler handler) { Current() = std::move(handler); }

void LevelTravel::ClearHandler() { Current() = nullptr; }

bool LevelTravel::EnterNextLevel(bool isNext) {
  // Calling a copy lets the handler clear or replace the stored one while it runs.
  Handler handler = Current();
  if (!handler) {
    engine::Log::Warning("No level is being played: the walk to the {0} map goes nowhere.",
                         isNext ? "next" : "previous");
    return false;
  }
  handler(isNext);
  return true;
}

}  // namespace game
