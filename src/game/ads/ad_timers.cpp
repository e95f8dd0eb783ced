/*
 * Keeps pending timers in an unsorted vector; each Advance moves both clocks, then repeatedly
 * picks, removes and runs the earliest timer due on its own clock.
 */
#include "game/ads/ad_timers.h"

#include <algorithm>

namespace game {

AdTimers::Id AdTimers::After(float seconds, std::function<void()> action, bool realTime) {
  Id id = nextId_++;
  double now = realTime ? realTime_ : gameTime_;
  timers_.push_back({id, realTime, now + std::max(0.0f, seconds), std::move(action)});
  return id;
}

void AdTimers::Cancel(Id id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void AdTimers::Advance(float deltaTime, float unscaledDeltaTime) {
  gameTime_ += deltaTime;
  realTime_ += unscaledDeltaTime;
  Id madeBefore = nextId_;
  for (;;) {
    // Late-made timers are newer ids; they wait, so a timer that makes another cannot loop.
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->id >= madeBefore || it->due > (it->realTime ? realTime_ : gameTime_)) continue;
      if (due == timers_.end() || it->due < due->due || (it->due == due->due && it->id < due->id)) due = it;
    }
    if (due == timers_.end()) return;
    // The action is moved out and its entry erased before the call, because the action may itself
    // call After or Cancel, which would invalidate `due`.
    std::function<void()> action = std::move(due->action);
    timers_.erase(due);
    action();
  }
}

}  // namespace game
