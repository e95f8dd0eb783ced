#pragma once
// SecondsCountdown: a countdown on game time, one step a second, so it waits while the game is
// paused. Each second it tells the seconds left, then takes one off; with none left it tells its
// end. What it counts is the holder's own number, so stopping keeps what is left and a later
// start goes on from there (a number at 0 starts again from the full length). After its end it
// may wait a little more before a last step; stopping cancels that too.
//
// It shows nothing itself: the holder writes the labels.

#include <functional>

#include "engine/scheduler.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class SecondsCountdown {
 public:
  // Counts `seconds` down from where it stands, or from `fullLength` when it stands at 0 or
  // below. `owner` going away cancels the count.
  void Start(engine::World& world, const engine::Object& owner, int& seconds, int fullLength,
             std::function<void(int left)> onTick, std::function<void()> onEnd);
  // From within the end: one more step `seconds` later, still part of this countdown.
  void Then(float seconds, std::function<void()> step);
  void Stop();
  bool IsRunning() const { return pending_.IsPending(); }

 private:
  void Step();

  engine::World* world_ = nullptr;
  const engine::Object* owner_ = nullptr;
  int* seconds_ = nullptr;
  std::function<void(int)> onTick_;
  std::function<void()> onEnd_;
  engine::DelayedCallHandle pending_;
};

}  // namespace game
