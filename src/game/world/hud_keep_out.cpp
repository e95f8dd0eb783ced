/*
 * Lowers the screen top to the lowest bottom edge among blocks that overlap the label's width and
 * start at or above fromY.
 */
#include "game/world/hud_keep_out.h"

#include <algorithm>

namespace game {

float HudKeepOut::CeilingAbove(float x, float halfWidth, float fromY, float screenTop) {
  float ceiling = screenTop;
  for (const engine::Rect& block : rects_) {
    const bool across = x + halfWidth > block.x && x - halfWidth < block.x + block.width;
    if (across && block.y >= fromY) ceiling = std::min(ceiling, block.y);
  }
  return ceiling;
}

}  // namespace game
