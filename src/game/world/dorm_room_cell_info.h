#pragma once
// DormRoomCellInfo: one bed of a dorm — a follower cell that also counts the seconds its
// follower has spent changing, remembers the countdown display over its head and whether the
// change is done. It changes nobody itself; the dorm does.

#include <cstdint>

#include "game/world/follower_cell_info.h"

namespace game {

struct DormRoomCellInfo : FollowerCellInfo {
  float CDTimer = 0;
  std::int32_t CDUIEntityId = 0;
  bool IsChanged = false;

  void Reset() {
    FollowerCellInfo::Reset();
    CDTimer = 0;
    CDUIEntityId = 0;
    IsChanged = false;
  }
};

}  // namespace game
