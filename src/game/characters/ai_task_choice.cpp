/*
 * Picks a worker's next task by asking the source for offers in a fixed order and taking the first
 * that suits the load, and separately tests whether a task in hand is still worth finishing.
 * Neither function keeps state, so the answer depends on the load, the position and what the
 * source and the target report at that moment.
 */
#include "game/characters/ai_task_choice.h"

#include "engine/game_object.h"
#include "game/world/dorm.h"

namespace game {

std::optional<AITask> ChooseAITask(const AITaskSource& source, const engine::Vector3& from, const AIWorkerLoad& load,
                                   const std::optional<AITask>& homeTask) {
  const int h = load.homeless;
  const int p = load.participants;
  const int cap = load.capacity;
  const bool carries = h > 0 || p > 0;
  if (load.isTopGuard && !carries && load.timeLeft <= 0) return homeTask;

  std::optional<AITask> candidate;
  // With capacity 3 and 1 homeless an offered stop wins; at 3 the stop is not even asked for, so
  // the dorm comes next.
  if (h < cap && load.MayPickUp()) candidate = source.GetBusStopTask(from);
  if (h > 0) {
    // Keep collecting while there is room; otherwise the homeless go to a dorm.
    if (candidate && h < cap) return candidate;
    candidate = source.GetDormEnterTask(from);
  }
  if (candidate) return candidate;

  if (p < cap && load.MayPickUp()) {
    if (std::optional<AITask> exit = source.GetDormExitTask(from)) return exit;
  }

  std::optional<AITask> room;
  if (p >= cap) room = source.GetGameRoomTask(from);
  if (!room && p > 0) room = source.GetGameRoomTask(from);
  if (!room && h > 0) room = source.GetDormEnterTask(from);
  if (room) return room;

  // A loaded top guard whom no facility can serve gets no task, so he is not sent home with
  // followers.
  if (load.isTopGuard) return carries ? std::nullopt : homeTask;
  return source.GetAISleepTask(from);
}

bool KeepsAITask(const AITask& task, const AIWorkerLoad& load) {
  UpgradableUnlockable* target = task.Target.get();
  // Tested before the kind, so even a sleep task ends once its facility is gone, locked or
  // inactive.
  if (!target || !target->IsUnlocked() || !target->gameObject().activeInHierarchy()) return false;
  switch (task.TaskType) {
    case AITaskType::BusStop:
      return load.homeless < load.capacity && target->FollowerCount() > 0;
    case AITaskType::DormEnter:
      return load.homeless > 0 && !target->FollowerCellsIsFull();
    case AITaskType::DormExit: {
      const auto* dorm = dynamic_cast<const Dorm*>(target);
      return dorm && load.participants < load.capacity && dorm->GetExitFollowerCount() > 0;
    }
    case AITaskType::GameRoom:
      return load.participants > 0 && !target->FollowerCellsIsFull();
    case AITaskType::Sleep:
      return true;
  }
  return false;
}

}  // namespace game
