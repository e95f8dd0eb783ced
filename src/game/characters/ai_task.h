#pragma once
// AITask: what an AI worker is doing now — the kind of job, the facility it names, where to
// walk and the trigger zone of that facility that may react to the worker. The worker holds
// the zone's id as its trigger id, so only the named facility reacts to it even where zones
// overlap. It does not decide which task comes next (AITaskChoice) nor walk (AIPlayerEntity).

#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace game {

class UpgradableUnlockable;

struct AITask {
  AITask() = default;
  // The trigger id follows from the kind: a dorm's exit zone for DormExit, the target's own
  // zone for the other kinds.
  AITask(AITaskType tp, UpgradableUnlockable* tg, const engine::Vector3& destination);

  AITaskType TaskType = AITaskType::BusStop;
  engine::Ref<UpgradableUnlockable> Target;
  engine::Vector3 Destination{0};
  int TriggerId = 0;

 private:
  void InitTriggerId();
};

}  // namespace game
