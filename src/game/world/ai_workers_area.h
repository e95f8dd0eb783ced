#pragma once
// AIWorkersArea: the ground the level's workers are hired onto, bought like any unlockable
// item. It has no behaviour of its own; buying it opens what it gates.

#include <string_view>

#include "game/world/unlockable_item.h"

namespace game {

class AIWorkersArea : public UnlockableItem {
 public:
  static constexpr std::string_view kTypeName = "AIWorkersArea";
};

}  // namespace game
