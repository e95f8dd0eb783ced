#pragma once
// BuffDialogParams: what a buff pickup hands the buff dialog it opens — itself, and whether this
// take is free. Shared by the pickup (world) and the dialog (ui), so both name the keys alike.

#include "engine/object.h"
#include "game/data/param_map.h"

namespace game {

class BuffEntityBase;

namespace BuffDialogParams {

inline constexpr ParamKey<engine::Ref<BuffEntityBase>> BuffEntity{"BuffEntity"};
inline constexpr ParamKey<bool> IsFree{"IsFree"};

}  // namespace BuffDialogParams

}  // namespace game
