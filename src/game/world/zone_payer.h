#pragma once
// ZonePayer: what a level zone needs of the character standing in it — whether the tutorial
// lets it use this zone, and the followers it can hand over. The player character implements
// it; the zones never reach into the character's queue themselves. Money is not here: it
// belongs to the user data, not to the character.

#include <functional>

#include "engine/math.h"
#include "game/data/enums.h"

namespace engine {
class Collider;
}

namespace game {

class ZonePayer {
 public:
  // False before the level is played and while the tutorial confines the character to another
  // zone (0 means any zone).
  virtual bool CanTrigger(int triggerInstanceId) const = 0;
  // Takes one follower of `type` out of the queue and walks it to `point` at `speed`; when it
  // arrives it leaves the level and `onArrived` runs. False when the queue holds none.
  virtual bool GiveFollower(ActType type, const engine::Vector3& point, float speed,
                            std::function<void()> onArrived) = 0;

  // The payer a collider belongs to (on its object or above it), or null.
  static ZonePayer* Of(engine::Collider& collider);

 protected:
  ~ZonePayer() = default;
};

}  // namespace game
