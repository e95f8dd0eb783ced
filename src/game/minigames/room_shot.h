#pragma once
// RoomShot: the shot every shooting room fires at a participant — a bullet from the firing point
// nearest to a spot 2 above the participant flies straight to that spot, and on arrival the
// participant falls pushed along the bullet's way. The room is told of the kill as the shot is
// fired, so its VIPs pay; who is shot is the room's choice, not this helper's.

#include "engine/math.h"

namespace engine {
class Transform;
}

namespace game {

class FollowerEntity;
class GameRoomBase;

namespace RoomShot {

// The sound of every shot.
inline constexpr const char* kShootSound = "etfx_shoot_1.wav";
// Bullets hit the body this high above a participant's feet.
inline constexpr float kTargetHeight = 2;

// The child of `firePoints` nearest to `target`; the earlier child on a tie; null without any.
engine::Transform* NearestFirePoint(const engine::Transform& firePoints, const engine::Vector3& target);

// Fires at `follower` for `room`, which lends its death delays and hears of the kill at once
// (OnKillPlayer). Without a firing point the follower falls where it stands. A follower gone
// before the bullet arrives is not killed again.
void Fire(GameRoomBase& room, const engine::Transform* firePoints, FollowerEntity& follower, float bulletSpeed,
          engine::Vector2 impulseRange);

}  // namespace RoomShot
}  // namespace game
