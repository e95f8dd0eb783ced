#pragma once
// AITaskChoice: how an AI worker picks its next task from what it carries and what the level
// offers, and whether it keeps the task it has. Regular workers fill up at bus stops, take
// homeless people to a dorm, collect participants at a dorm's exit, take them to a room and
// rest when nothing is left; the top guard does the same while his paid time lasts, then
// delivers what he carries and goes home. The level's offers come from an AITaskSource (the
// blocks manager); walking and the sleep zone's beds are the worker's.

#include <optional>

#include "engine/math.h"
#include "game/characters/ai_task.h"

namespace game {

// Work the level offers a worker standing at `from`; none when there is no such work.
class AITaskSource {
 public:
  virtual std::optional<AITask> GetBusStopTask(const engine::Vector3& from) const = 0;
  virtual std::optional<AITask> GetDormEnterTask(const engine::Vector3& from) const = 0;
  virtual std::optional<AITask> GetDormExitTask(const engine::Vector3& from) const = 0;
  virtual std::optional<AITask> GetGameRoomTask(const engine::Vector3& from) const = 0;
  virtual std::optional<AITask> GetAISleepTask(const engine::Vector3& from) const = 0;

 protected:
  ~AITaskSource() = default;
};

// What a worker carries and how long he may still work.
struct AIWorkerLoad {
  int homeless = 0;
  int participants = 0;
  int capacity = 0;
  // Seconds of paid work left; always 0 for a regular worker.
  float timeLeft = 0;
  bool isTopGuard = false;

  // A regular worker always may; the top guard only while his time lasts, so a countdown that
  // lands on exactly 0 ends his pick-ups as surely as one that ends below it.
  bool MayPickUp() const { return isTopGuard ? timeLeft > 0 : timeLeft >= 0; }
};

// The next task, or none. `homeTask` is the top guard's way back to his platform.
std::optional<AITask> ChooseAITask(const AITaskSource& source, const engine::Vector3& from, const AIWorkerLoad& load,
                                   const std::optional<AITask>& homeTask);

// Whether a work task (stop, dorm, dorm exit, room) still has something to do: its facility
// still stands unlocked, holds what the task is about and has room for what the worker brings.
bool KeepsAITask(const AITask& task, const AIWorkerLoad& load);

}  // namespace game
