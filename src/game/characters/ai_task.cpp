/*
 * Derives a task's trigger id from the facility it targets, once, at construction; assigning
 * Target or TaskType afterwards leaves the id as it was.
 */
#include "game/characters/ai_task.h"

#include "game/world/dorm.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

AITask::AITask(AITaskType tp, UpgradableUnlockable* tg, const engine::Vector3& destination)
    : TaskType(tp), Target(tg), Destination(destination) {
  InitTriggerId();
}

void AITask::InitTriggerId() {
  UpgradableUnlockable* target = Target.get();
  if (!target) return;
  switch (TaskType) {
    case AITaskType::DormExit:
      // A target that is not a Dorm leaves TriggerId at 0, as a null target does.
      if (auto* dorm = dynamic_cast<Dorm*>(target)) TriggerId = dorm->ExitTriggerInstanceId();
      break;
    case AITaskType::BusStop:
    case AITaskType::DormEnter:
    case AITaskType::GameRoom:
    case AITaskType::Sleep:
      TriggerId = target->TriggerInstanceId();
      break;
  }
}

}  // namespace game
