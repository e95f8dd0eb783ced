#pragma once
// One camera view.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct CameraViewTable : TableRow<CameraViewTable> {
  engine::Vector3 FollowOffset{0};  // camera offset from the followed target
  engine::Vector3 AimOffset{0};     // aim point offset from the target

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, FollowOffset, AimOffset);
  }
};

}  // namespace game
