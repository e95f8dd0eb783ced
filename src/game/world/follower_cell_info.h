#pragma once
// FollowerCellInfo: one place in a facility where a follower stands. An empty cell has entity
// id 0; `Moving` marks a follower still walking in or out, whose cell is not handed out. The
// cell does not move anyone; the facility does.

#include <cstdint>

#include "engine/math.h"

namespace game {

struct FollowerCellInfo {
  std::int32_t EntityId = 0;
  engine::Vector3 CellPosition{0};
  bool Moving = true;
  std::int32_t ActorId = 0;
  std::int32_t ColorId = 0;

  void Reset() {
    EntityId = 0;
    Moving = true;
  }
};

}  // namespace game
