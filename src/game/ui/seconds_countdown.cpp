/*
 * Chains one-second delayed calls, each Step scheduling the next, so at most one call is pending
 * and cancelling it halts the count.
 */
#include "game/ui/seconds_countdown.h"

#include "engine/world.h"

namespace game {

namespace {

constexpr float kStepSeconds = 1;

}  // namespace

void SecondsCountdown::Start(engine::World& world, const engine::Object& owner, int& seconds, int fullLength,
                             std::function<void(int left)> onTick, std::function<void()> onEnd) {
  // Without this, an earlier chain would go on beside the new one and take off seconds twice.
  Stop();
  world_ = &world;
  owner_ = &owner;
  // Kept as a pointer: the holder's number must outlive the count.
  seconds_ = &seconds;
  if (seconds <= 0) seconds = fullLength;
  onTick_ = std::move(onTick);
  onEnd_ = std::move(onEnd);
  Step();
}

void SecondsCountdown::Step() {
  if (*seconds_ <= 0) {
    if (onEnd_) onEnd_();
    return;
  }
  if (onTick_) onTick_(*seconds_);
  // Taken off before the wait: from 3 the ticks tell 3, 2, 1, and the end comes three seconds
  // after the start.
  --*seconds_;
  pending_ = world_->scheduler().DelayedCall(
      kStepSeconds, [this] { Step(); }, owner_);
}

void SecondsCountdown::Then(float seconds, std::function<void()> step) {
  // There is no world to schedule on before the first Start.
  if (!world_) return;
  pending_ = world_->scheduler().DelayedCall(seconds, std::move(step), owner_);
}

void SecondsCountdown::Stop() { pending_.Cancel(); }

}  // namespace game
