#pragma once
// HudKeepOut: the screen rectangles the open HUD covers (its bars, pills, buttons and panels),
// in pixels from the bottom-left corner, as the camera's screen points are. The HUD publishes
// them when its layout changes; the renderer fades world labels under them and pops rise only
// to below them. Empty while no HUD is open. It stores rectangles; it measures nothing.

#include <span>
#include <vector>

#include "engine/rect_transform.h"

namespace game {

class HudKeepOut {
 public:
  static std::span<const engine::Rect> Rects() { return rects_; }
  static void Set(std::span<const engine::Rect> rects) { rects_.assign(rects.begin(), rects.end()); }
  static void Clear() { rects_.clear(); }

  // The highest a point at screen x may rise to, in pixels, when something `halfWidth` wide
  // centred on it must stay below every block above `fromY`; the screen top `screenTop` without one.
  static float CeilingAbove(float x, float halfWidth, float fromY, float screenTop);

 private:
  static inline std::vector<engine::Rect> rects_;
};

}  // namespace game
