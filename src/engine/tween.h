#pragma once
// Tween: one animation laid out on a timeline of a delay, then `loops` passes of `duration`
// seconds, each pass eased by a curve. The base class owns that timeline, the callbacks and the
// target the tween is known by; the kinds of tween (moves, scales, value tweens, sequences...)
// say what a given eased progress does to the thing they animate. A tween neither runs itself
// nor is reached directly by game code: the TweenManager advances it, TweenHandle configures it.

#include <cstdint>
#include <functional>

#include "engine/ease.h"
#include "engine/object.h"

namespace engine {

enum class LoopType {
  Restart,  // every pass runs from the start to the end
  Yoyo,     // passes alternate forwards and backwards
};

class Tween {
 public:
  explicit Tween(float duration);
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // The whole timeline in seconds: delay plus every pass; infinite for endless loops.
  double FullDuration() const;
  // Ended (completed, killed, or stopped because what it animates is gone).
  bool killed() const { return killed_; }
  bool nested() const { return nested_; }
  bool isPlaying() const { return playing_ && !killed_; }
  // Whether this tween is known by `target` (set by SetTarget, or the animated transform).
  bool HasTarget(const Object& target) const;

  // Moves the timeline to `position` seconds from its start, firing the callbacks on the way.
  void Seek(double position);
  void Advance(double seconds) { Seek(position_ + seconds); }
  // Ends the tween; with `complete` it first jumps to its end (the pass in progress, for
  // endless loops) and fires OnComplete. OnKill fires either way.
  void Kill(bool complete);
  // Back to the start of the timeline, showing the start values again (sequence loops).
  void Rewind();

 protected:
  // Captures the start values when the tween first leaves its delay.
  virtual void Begin() {}
  // False once the animated object is gone: the tween then stops without touching it.
  virtual bool IsAlive() const { return true; }
  // Shows eased progress `eased` (0 start, 1 end; Back and Elastic overshoot).
  virtual void Apply(float eased) { (void)eased; }
  // Shows `local` seconds into pass `loop`. Plain tweens ease and Apply; sequences place
  // their children.
  virtual void Render(std::int64_t loop, double local);
  // Shows the start of the timeline again: as a Restart loop begins a new pass, and when a
  // sequence running backwards rewinds this tween.
  virtual void ShowStart() { Render(0, 0); }
  // Called as the tween is killed, before OnKill fires.
  virtual void OnKilled() {}
  // Called before the first update reads the duration (sequences lay out their children).
  virtual void Settle() {}

  bool relative() const { return relative_; }
  void SetEase(Ease ease) {
    ease_ = ease;
    easeAmount_ = DefaultEaseAmount(ease);
  }
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  // Eased progress of `local` seconds into pass `loop`, mirrored on the backward Yoyo passes.
  float EasedProgress(std::int64_t loop, double local) const;
  bool Backwards(std::int64_t loop) const { return loopType_ == LoopType::Yoyo && loop % 2 != 0; }

 private:
  friend class TweenManager;
  friend class TweenSequence;
  template <class>
  friend class BasicTweenHandle;

  // Stops without callbacks: what the tween animates (or is known by) has been destroyed.
  void Abandon() { killed_ = true; }
  bool Alive() const;
  void FireComplete();

  // Settings.
  float duration_;
  float delay_ = 0;
  int loops_ = 1;  // -1 for endless
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  float easeAmount_ = DefaultEaseAmount(kDefaultEase);
  bool unscaled_ = false;
  bool relative_ = false;
  bool playing_ = true;
  bool hasTarget_ = false;
  Ref<const Object> target_;
  std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;

  // State.
  double position_ = 0;
  std::int64_t loop_ = 0;
  int createdFrame_ = 0;
  bool began_ = false;
  bool visited_ = false;        // sought since the last rewind
  bool completedPass_ = false;  // at the end of the timeline, OnComplete fired
  bool killed_ = false;
  bool nested_ = false;
};

}  // namespace engine
