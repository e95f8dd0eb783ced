#pragma once
// AdTimers: the ad component's timed routines (the periodic interstitial check, delayed ad
// loads, the ad-break notice's wait). The component has no scene object to hang scheduler calls
// on, so it keeps its own: each timer runs once, on game time (paused with the game) or on real
// time, as the component's Update moves both clocks. Due timers run in due order, ties in the
// order they were made; one made while timers run waits for the next Advance. No repetition.

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class AdTimers {
 public:
  using Id = std::uint64_t;

  // Runs `action` after `seconds` of game time, or of real time when `realTime`.
  Id After(float seconds, std::function<void()> action, bool realTime = false);
  void Cancel(Id id);
  void Advance(float deltaTime, float unscaledDeltaTime);

 private:
  struct Timer {
    Id id;
    bool realTime;
    double due;
    std::function<void()> action;
  };

  std::vector<Timer> timers_;
  double gameTime_ = 0;
  double realTime_ = 0;
  Id nextId_ = 1;
};

}  // namespace game
