/*
 * Runs ChooseAITask against a table of cases and checks which kind of work a worker gets for what
 * he carries and what the level offers. Each case couples a load with a stub task source; Name
 * turns the returned task into a short word, and the word is compared with the expected one. No
 * world is built: the stub's tasks have a null target and the origin as destination, so a result
 * is recognised by its kind and, for the guard's way home, by its place.
 */
#include "game/characters/ai_task_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::AITask;
using game::AITaskType;

// The level offers exactly the kinds of work a case names.
struct Offers : game::AITaskSource {
  // The flags default to false, so Offers{} is a level without any work. Braced lists in the cases
  // are positional: stop, dorm entrance, dorm exit, room, bed.
  Offers(bool stop = false, bool dormEnter = false, bool dormExit = false, bool room = false, bool bed = false)
      : stop(stop), dormEnter(dormEnter), dormExit(dormExit), room(room), bed(bed) {}
  bool stop, dormEnter, dormExit, room, bed;

  // The worker's position is ignored and the destination is the origin. That keeps an offered bed
  // distinct from the guard's home, a sleep task at (7, 0, 7).
  static std::optional<AITask> If(bool offered, AITaskType type) {
    return offered ? std::optional<AITask>(AITask(type, nullptr, engine::Vector3(0))) : std::nullopt;
  }
  std::optional<AITask> GetBusStopTask(const engine::Vector3&) const override { return If(stop, AITaskType::BusStop); }
  std::optional<AITask> GetDormEnterTask(const engine::Vector3&) const override {
    return If(dormEnter, AITaskType::DormEnter);
  }
  std::optional<AITask> GetDormExitTask(const engine::Vector3&) const override {
    return If(dormExit, AITaskType::DormExit);
  }
  std::optional<AITask> GetGameRoomTask(const engine::Vector3&) const override {
    return If(room, AITaskType::GameRoom);
  }
  std::optional<AITask> GetAISleepTask(const engine::Vector3&) const override { return If(bed, AITaskType::Sleep); }
};

// With all five kinds on offer, the result shows which one is preferred, not merely which one
// exists.
const Offers kEverything{true, true, true, true, true};

// What a choice came to: a task of a kind, the way home, or nothing.
std::string Name(const std::optional<AITask>& task, const std::optional<AITask>& home) {
  if (!task) return "none";
  // This must come before the switch: the way home is a sleep task too and would otherwise be
  // called "bed". The destination is what separates the two here, since both have a null target.
  if (home && task->TaskType == home->TaskType && task->TriggerId == home->TriggerId &&
      task->TaskType == AITaskType::Sleep && task->Destination == home->Destination) {
    return "home";
  }
  switch (task->TaskType) {
    case AITaskType::BusStop:
      return "stop";
    case AITaskType::DormEnter:
      return "dorm";
    case AITaskType::DormExit:
      return "exit";
    case AITaskType::GameRoom:
      return "room";
    case AITaskType::Sleep:
      return "bed";
  }
  // A kind outside the five gives a word that no case expects, so the comparison fails with
  // readable text.
  return "?";
}

struct Case {
  const char* what;
  // In order: homeless carried, participants carried, the most he can carry, the guard's working
  // time left, and whether he is the guard.
  game::AIWorkerLoad load;
  Offers offers;
  const char* expected;
};

// The home task is passed in every case, also for regular workers. The "bed" and "none" rows
// therefore also prove that a regular worker is not sent to the guard's place.
TEST(AITaskChoiceTest, AWorkerFillsUpDeliversAndRestsInThatOrder) {
  // The top guard's way home is a sleep task at his platform's entry, told apart by its place.
  const std::optional<AITask> home = AITask(AITaskType::Sleep, nullptr, engine::Vector3(7, 0, 7));
  // Neighbouring rows differ in one thing to pin a border. {2, 0, 5, 0, false} still has room for
  // 3 and goes to a stop; the same load with the guard flag has no time left at exactly 0 and goes
  // to a dorm instead.
  const Case cases[] = {
      {"a full worker never takes a stop: 5 of 5 homeless go to a dorm", {5, 0, 5, 0, false}, kEverything, "dorm"},
      {"with room left a worker keeps collecting at a stop", {2, 0, 5, 0, false}, kEverything, "stop"},
      {"no stop with people: what he carries goes to a dorm",
       {2, 0, 5, 0, false},
       Offers{false, true, true, true, true},
       "dorm"},
      {"an empty worker starts at a stop", {0, 0, 5, 0, false}, kEverything, "stop"},
      {"no stop: participants are fetched at a dorm's exit",
       {0, 0, 5, 0, false},
       Offers{false, true, true, true, true},
       "exit"},
      {"some participants and an exit: he fetches more",
       {0, 2, 5, 0, false},
       Offers{false, false, true, true, true},
       "exit"},
      {"a full load of participants goes to a room",
       {0, 5, 5, 0, false},
       Offers{false, false, true, true, true},
       "room"},
      {"participants and no exit go to a room", {0, 2, 5, 0, false}, Offers{false, false, false, true, true}, "room"},
      {"nothing to do: a regular worker rests", {0, 0, 5, 0, false}, Offers{false, false, false, false, true}, "bed"},
      {"nothing to do and no bed: no task", {0, 0, 5, 0, false}, Offers{}, "none"},
      {"the guard at work picks up like anyone", {0, 0, 5, 30, true}, kEverything, "stop"},
      {"the guard's time at exactly 0 takes no stop: he delivers", {2, 0, 5, 0, true}, kEverything, "dorm"},
      {"the guard's time at exactly 0 takes no exit: his people go to a room", {0, 2, 5, 0, true}, kEverything, "room"},
      {"the guard out of time and empty goes home", {0, 0, 5, 0, true}, kEverything, "home"},
      {"the guard out of time with nowhere to deliver waits", {0, 2, 5, -0.5f, true}, Offers{}, "none"},
      {"the guard with time and no work goes home, never to a bed",
       {0, 0, 5, 30, true},
       Offers{false, false, false, false, true},
       "home"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name(game::ChooseAITask(c.offers, engine::Vector3(0), c.load, home), home), c.expected) << c.what;
  }
}

}  // namespace
