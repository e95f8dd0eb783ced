#pragma once
// FollowerCellInfo: one place in a facility where a follower stands. An empty cell has entity
// id 0; `Moving` marks a follower still walking in or out, whose cell is not handed out. The
// cell does not move anyone; the facility does. It also reads the text a follower in a cell is
// written as, "actId_colorId".

#include <cstdint>
#include <optional>
#include <string_view>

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

  // Who stands in a cell, as written "actId_colorId".
  struct Occupant {
    int ActorId = 0;
    int ColorId = 0;
    bool operator==(const Occupant&) const = default;
  };
  // "2_1" is act 2 in colour 1; "2" alone is colour 0. Anything else (empty parts, signs,
  // letters, a second "_") is not an occupant.
  static std::optional<Occupant> ParseActIdColorId(std::string_view text);
};

}  // namespace game
