/*
 * Keeps the mismatch warning out of line, so param_map.h needs no log header.
 */
#include "game/data/param_map.h"

#include "engine/log.h"

namespace game {

void ParamMap::LogTypeMismatch(std::string_view name) {
  engine::Log::Warning("Parameter \"{0}\" holds a value of another type than its key; it is ignored.", name);
}

}  // namespace game
