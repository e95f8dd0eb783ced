#pragma once
// PopCeiling: how far a floating text may rise before it would run into the HUD. A pop whose
// path on screen climbs into a block of the HUD (HudKeepOut) stops that far below the block; a
// pop that starts under the HUD does not rise at all. Without a HUD or a camera the path is
// left as it is. It moves nothing itself; the pop's tween goes to the point it returns.

#include "engine/math.h"

namespace engine {
class Camera;
}

namespace game::PopCeiling {

// Half the height of a pop, in pixels on a 960-pixel-high screen: what must stay below a block.
inline constexpr float kHalfHeightPixels = 14;
// Half the width the pop's text covers, on the same screen.
inline constexpr float kHalfWidthPixels = 30;

engine::Vector3 StopBelowHud(const engine::Camera& camera, const engine::Vector2& screenSize,
                             const engine::Vector3& from, const engine::Vector3& to);

}  // namespace game::PopCeiling
