#pragma once
// GuidePlayer: what the tutorial guide needs of the character it leads: the followers it leads
// by kind, where it stands, and the one zone it may use. The player character implements it;
// the guide never reaches into the character's queue itself.

#include "engine/math.h"
#include "game/data/enums.h"

namespace game {

class GuidePlayer {
 public:
  // Nothing restricts the character: every zone reacts.
  static constexpr int kAnyZone = 0;
  // Between two steps no zone reacts.
  static constexpr int kNoZone = -1;

  virtual int GetFollowerCount(ActType tp) const = 0;
  virtual engine::Vector3 GuidePosition() const = 0;
  // The instance id of the only trigger zone the character may use, or kAnyZone / kNoZone.
  virtual void SetGuideTriggerId(int triggerInstanceId) = 0;

 protected:
  ~GuidePlayer() = default;
};

}  // namespace game
