#pragma once
// RoomShot: a game room's shot at one participant — a bullet from the firing point nearest to
// the participant's head flies straight at it and, on arrival, the participant falls dead with
// a random push. It does not choose who is shot, free the arena cell or pay the room: the game
// mode does that around the shot.

#include <string_view>

#include "engine/math.h"

namespace engine {
class Transform;
}

namespace game {

class FollowerEntity;

struct ShotSettings {
  float bulletSpeed = 100;
  engine::Vector2 bulletImpulseForceRange{10, 50};
  float hideDeadPlayerDelay = 3;
  float showSplashFxDelay = 1;
  float showBloodFxDelay = 1;
};

namespace RoomShot {

inline constexpr std::string_view kBulletEntity = "Bullet";
inline constexpr std::string_view kShootSound = "etfx_shoot_1.wav";
// The bullet aims this far above the participant's feet, at the head.
inline constexpr float kTargetHeight = 2;

// The child of `firePoints` nearest to `target`, the earlier one on a tie; null without any.
const engine::Transform* NearestFirePoint(const engine::Transform* firePoints, const engine::Vector3& target);

// Shoots `follower`; the bullet's entity id, or 0 when the room has no firing point, in which
// case the participant falls at once. A participant gone by the time the bullet lands is not
// killed again.
int Fire(const engine::Transform* firePoints, FollowerEntity& follower, const ShotSettings& settings);

}  // namespace RoomShot
}  // namespace game
