#pragma once
// GameSpriteTable: every sprite the game names and the renderer's shape each is painted as
// (render/sprite_shapes.h), in packing order: the money icons of each money style, the gem, a
// person per act type (named as the ActType member), the upgrade rows' icons as the upgrade
// table names them, the buffs' icons as the buff table names them, the hint icons, the
// interface's rounded shapes and the pictures of the views built before any layout loads (the
// loading bar, the ad overlay's cards, the skies behind the splash and the consent screen). It
// names sprites only: painting is the renderer's, and handing the table to it is the program's,
// at start.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GameSprite {
  std::string name;
  std::string_view shape;
};

std::vector<GameSprite> GameSpriteTable();

}  // namespace game
