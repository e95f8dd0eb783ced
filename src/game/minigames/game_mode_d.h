#pragma once
// GameModeD: the seated game of GameModeB in a room of type D. It plays exactly the same; only
// the room type differs, which is what buffs and the guide tell the rooms apart by.

#include <string_view>

#include "game/minigames/game_mode_b.h"

namespace game {

class GameModeD final : public GameModeB {
 public:
  static constexpr std::string_view kTypeName = "GameModeD";

  GameRoomType GameType() const override { return GameRoomType::D; }
};

}  // namespace game
