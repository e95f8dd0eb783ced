#pragma once
// LabelScreenFit: where a 3D label may sit on the screen. A label whose anchor is on screen is
// moved back inside the screen so it is read whole; a label standing on the player is lifted
// above his head; a label under the HUD fades out with how much of it the HUD covers. Plain
// rules over screen rectangles in pixels (origin bottom-left, as the camera's screen points);
// they know nothing of labels or HUDs beyond their rectangles, and move or fade nothing
// themselves.

#include <span>

#include "engine/math.h"
#include "engine/rect_transform.h"

namespace render {

struct LabelFit {
  engine::Vector2 shift{0};  // pixels to move the label by
  float alpha = 1;           // what its own alpha is multiplied by
};

struct LabelScreen {
  engine::Rect screen;
  std::span<const engine::Rect> hud;  // the rectangles the HUD covers
  // The player's rectangle on screen, or empty (zero size) for none.
  engine::Rect player;
};

// Share of `label` that `cover` overlaps, 0..1; 0 for an empty label.
float CoveredShare(const engine::Rect& label, const engine::Rect& cover);

// `anchorOnScreen`: whether the point the label hangs from is in view. A label whose anchor is
// off screen is still brought in whole while part of it shows, fading with the share that
// would show, so it leaves the screen softly instead of cut at the edge. `liftOffPlayer`: labels that face the
// camera stand up from the ground and may cover the player; labels painted on the floor may not.
LabelFit FitLabel(const engine::Rect& label, const LabelScreen& screen, bool anchorOnScreen, bool liftOffPlayer);

// The alpha of a camera-facing picture (a countdown ring) under the HUD: it is not moved.
float HudFade(const engine::Rect& picture, std::span<const engine::Rect> hud);

}  // namespace render
