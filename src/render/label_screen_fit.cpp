#include "render/label_screen_fit.h"

#include <algorithm>

namespace render {

namespace {

// A label this much covered by the HUD is gone; it fades in smoothly from there to none.
constexpr float kGoneUnderHud = 0.5f;
// Labels keep this far in from the screen's edge, in pixels, so their rim is not cut either.
constexpr float kEdgeMargin = 4;
// A label lifted off the player clears his head by this much, in pixels.
constexpr float kHeadClearance = 4;

float Overlap(float aMin, float aMax, float bMin, float bMax) {
  return std::max(0.0f, std::min(aMax, bMax) - std::max(aMin, bMin));
}

engine::Rect Moved(engine::Rect rect, const engine::Vector2& by) {
  rect.x += by.x;
  rect.y += by.y;
  return rect;
}

// Along one axis: the move that brings [low, high] inside [from, to]; a span longer than the
// room is centred on it.
float Into(float low, float high, float from, float to) {
  if (high - low > to - from) return (from + to) / 2 - (low + high) / 2;
  if (low < from) return from - low;
  if (high > to) return to - high;
  return 0;
}

// Up far enough to clear the player's head, in full when the label is right over him and less
// as it slides off his side, so a label passing by glides instead of jumping.
float LiftOff(const engine::Rect& label, const engine::Rect& player) {
  if (player.width <= 0 || player.height <= 0) return 0;
  const float across = Overlap(label.x, label.x + label.width, player.x, player.x + player.width);
  const float upright = Overlap(label.y, label.y + label.height, player.y, player.y + player.height);
  if (across <= 0 || upright <= 0) return 0;
  const float full = player.y + player.height + kHeadClearance - label.y;
  const float share = across / std::min(label.width, player.width);
  return std::max(0.0f, full) * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace

float CoveredShare(const engine::Rect& label, const engine::Rect& cover) {
  const float area = label.width * label.height;
  if (area <= 0) return 0;
  const float across = Overlap(label.x, label.x + label.width, cover.x, cover.x + cover.width);
  const float upright = Overlap(label.y, label.y + label.height, cover.y, cover.y + cover.height);
  return across * upright / area;
}

float HudFade(const engine::Rect& picture, std::span<const engine::Rect> hud) {
  float covered = 0;
  for (const engine::Rect& block : hud) covered += CoveredShare(picture, block);
  const float t = std::clamp(covered / kGoneUnderHud, 0.0f, 1.0f);
  return 1 - t * t * (3 - 2 * t);
}

LabelFit FitLabel(const engine::Rect& label, const LabelScreen& screen, bool anchorOnScreen, bool liftOffPlayer) {
  LabelFit fit;
  // A label of something just off screen comes in whole at the edge and fades as its thing
  // goes further, instead of hanging cut in half there.
  const float onScreen = CoveredShare(label, screen.screen);
  if (!anchorOnScreen && onScreen <= 0) return fit;
  if (liftOffPlayer) fit.shift.y = LiftOff(label, screen.player);
  const engine::Rect lifted = Moved(label, fit.shift);
  const engine::Rect& s = screen.screen;
  fit.shift.x += Into(lifted.x, lifted.x + lifted.width, s.x + kEdgeMargin, s.x + s.width - kEdgeMargin);
  fit.shift.y += Into(lifted.y, lifted.y + lifted.height, s.y + kEdgeMargin, s.y + s.height - kEdgeMargin);
  fit.alpha = HudFade(Moved(label, fit.shift), screen.hud) * (anchorOnScreen ? 1 : onScreen);
  return fit;
}

}  // namespace render
