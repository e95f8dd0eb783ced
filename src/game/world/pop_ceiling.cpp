/*
 * Shortens a pop's world path by the share of its screen climb that fits under the HUD.
 */
#include "game/world/pop_ceiling.h"

#include <algorithm>

#include "engine/camera.h"
#include "game/world/hud_keep_out.h"

namespace game::PopCeiling {

namespace {

// The sizes above are for this screen height; others scale them.
constexpr float kReferenceHeight = 960;

}  // namespace

engine::Vector3 StopBelowHud(const engine::Camera& camera, const engine::Vector2& screenSize,
                             const engine::Vector3& from, const engine::Vector3& to) {
  if (HudKeepOut::Rects().empty() || screenSize.y <= 0) return to;
  const engine::Vector3 start = camera.WorldToScreenPoint(from, screenSize);
  const engine::Vector3 end = camera.WorldToScreenPoint(to, screenSize);
  // Paths that do not climb on screen, or have an end behind the camera, stay whole.
  if (start.z <= 0 || end.z <= 0 || end.y <= start.y) return to;
  const float k = screenSize.y / kReferenceHeight;
  const float ceiling = HudKeepOut::CeilingAbove(end.x, kHalfWidthPixels * k, start.y, screenSize.y);
  const float highest = ceiling - kHalfHeightPixels * k;
  if (end.y <= highest) return to;
  // On a 1920-pixel-high screen k is 2; a ceiling of 1000 gives highest 972, so a climb from 900
  // to 1020 keeps 72 / 120 = 0.6 of its path. A start above highest clamps to 0.
  const float share = std::clamp((highest - start.y) / (end.y - start.y), 0.0f, 1.0f);
  return from + (to - from) * share;
}

}  // namespace game::PopCeiling
