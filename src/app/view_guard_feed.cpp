#include "app/view_guard_feed.h"

#include "game/input/camera_follower.h"
#include "game/world/hud_keep_out.h"

namespace app {

namespace {

// The player's rig stands about this tall, hair included, in world units.
constexpr float kPlayerHeight = 2.2f;

}  // namespace

const engine::Camera* FillViewGuard(render::ViewGuard& guard) {
  const auto hud = game::HudKeepOut::Rects();
  guard.hud.assign(hud.begin(), hud.end());
  const game::CameraFollower* follower = game::CameraFollower::Instance;
  guard.hasPlayer = follower && follower->IsFollowing();
  guard.playerFeet = follower ? follower->GetTargetPosition() : engine::Vector3(0);
  guard.playerHeight = kPlayerHeight;
  return follower ? follower->mainCam() : nullptr;
}

}  // namespace app
