/*
 * Turns a position on a tween's timeline into a shown value and callbacks. Advance and Kill both
 * go through Seek, which clamps the position, begins the tween once its delay is over, splits the
 * remaining time into a pass and the seconds within it, and hands both to Render. Callbacks may
 * kill the tween, so killed_ is read again after they run.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)) {}

Tween::~Tween() = default;

double Tween::FullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + static_cast<double>(duration_) * loops_;
}

bool Tween::HasTarget(const Object& target) const { return hasTarget_ && target_.get() == &target; }

bool Tween::Alive() const { return (!hasTarget_ || target_) && IsAlive(); }

float Tween::EasedProgress(std::int64_t loop, double local) const {
  float t = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
  if (Backwards(loop)) t = 1 - t;
  return EaseValue(ease_, t, easeAmount_);
}

void Tween::Render(std::int64_t loop, double local) { Apply(EasedProgress(loop, local)); }

void Tween::Seek(double position) {
  if (killed_) return;
  // Comes before FullDuration because settling may still change the duration.
  if (!began_) Settle();
  double full = FullDuration();
  position = std::clamp(position, 0.0, full);
  if (!Alive()) {
    Abandon();
    return;
  }
  if (position < delay_) {
    position_ = position;
    // Only a sequence running backwards brings a started tween back into its delay.
    if (began_) {
      ShowStart();
      visited_ = true;
    }
    return;
  }
  if (!began_) {
    Begin();
    began_ = true;
    if (onStart_) onStart_();
    if (killed_) return;
  }
  position_ = position;
  double elapsed = position - delay_;
  std::int64_t loop = 0;
  double local = duration_;
  if (duration_ > 0) {
    loop = static_cast<std::int64_t>(std::floor(elapsed / duration_));
    local = elapsed - static_cast<double>(loop) * duration_;
    // With three passes of 1 second, elapsed 2.5 gives pass 2 at 0.5, while elapsed 3 gives pass
    // 3, which is pulled back to the end of pass 2.
    if (loops_ >= 0 && loop >= loops_) {
      loop = loops_ - 1;
      local = duration_;
    }
  } else if (loops_ > 0) {
    loop = loops_ - 1;
  }
  if (loop > loop_ && loopType_ == LoopType::Restart) ShowStart();
  loop_ = loop;
  Render(loop, local);
  visited_ = true;
  if (onUpdate_) onUpdate_();
  if (killed_) return;
  if (position >= full) {
    FireComplete();
  } else {
    completedPass_ = false;
  }
}

void Tween::FireComplete() {
  // The flag is set before the callback runs, so a Kill(true) from inside onComplete_ does not
  // fire it twice.
  if (completedPass_) return;
  completedPass_ = true;
  if (onComplete_) onComplete_();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    // An endless tween completes the pass in progress.
    if (loops_ < 0) loops_ = static_cast<int>(loop_ + 1);
    Seek(FullDuration());
    if (killed_) return;  // abandoned, or killed from its own callbacks
  }
  killed_ = true;
  OnKilled();
  if (onKill_) onKill_();
}

// began_ stays set: the start values are not captured again and onStart_ does not repeat, but
// onComplete_ can.
void Tween::Rewind() {
  if (!visited_ || killed_) return;
  visited_ = false;
  completedPass_ = false;
  position_ = 0;
  loop_ = 0;
  if (began_ && Alive()) ShowStart();
}

}  // namespace engine
