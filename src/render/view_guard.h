#pragma once
// ViewGuard: what the game asks of one camera's picture beyond drawing the world: keep the
// player in sight (fade what stands between, lift labels off him) and keep the world's labels
// readable against the HUD (whole on screen, faded under the HUD's blocks). Plain data handed
// to the renderer each frame; an empty guard asks nothing but to keep labels on screen.

#include <vector>

#include "engine/math.h"
#include "engine/rect_transform.h"

namespace render {

struct ViewGuard {
  bool hasPlayer = false;
  // The player's feet, and how tall he stands, in world units.
  engine::Vector3 playerFeet{0};
  float playerHeight = 2;
  // What the HUD covers, in screen pixels from the bottom-left corner.
  std::vector<engine::Rect> hud;

  // The point the camera must see: the middle of the player.
  engine::Vector3 PlayerMiddle() const { return playerFeet + engine::Vector3(0, playerHeight * 0.5f, 0); }
};

}  // namespace render
