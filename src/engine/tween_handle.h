#pragma once
// TweenHandle: the game's grip on a tween, and the fluent way to configure it:
//   world.tweens().Move(transform, target, 1.0f).SetEase(Ease::OutElastic).OnComplete(...);
// A handle is weak: it may be kept (in a component's field) long after the tween ended, when it
// simply reports inactive and ignores every call. SequenceHandle adds the placement calls of a
// sequence. Handles never create tweens; the TweenManager does.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/tween_sequence.h"

namespace engine {

template <class Self>
class BasicTweenHandle {
 public:
  BasicTweenHandle() = default;
  explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Not yet ended: waiting, running or paused.
  bool IsActive() const {
    auto tween = tween_.lock();
    return tween && !tween->killed();
  }
  bool IsPlaying() const {
    auto tween = tween_.lock();
    return tween && tween->isPlaying();
  }
  // Ends the tween; with `complete` it first jumps to its end and fires OnComplete. A tween in a
  // sequence ends with its sequence only.
  void Kill(bool complete = false) {
    auto tween = tween_.lock();
    if (!tween) return;
    if (tween->nested()) {
      Log::Warning("A tween inside a sequence cannot be killed on its own; kill the sequence.");
      return;
    }
    tween->Kill(complete);
  }
  void Pause() {
    Edit([](Tween& t) { t.playing_ = false; });
  }
  void Play() {
    Edit([](Tween& t) { t.playing_ = true; });
  }

  Self& SetEase(Ease ease) {
    return Edit([ease](Tween& t) { t.SetEase(ease); });
  }
  // `amount` shapes the curve: Back's overshoot, Elastic's amplitude, the number of flashes.
  Self& SetEase(Ease ease, float amount) {
    return Edit([ease, amount](Tween& t) {
      t.ease_ = ease;
      t.easeAmount_ = amount;
    });
  }
  Self& SetDelay(float seconds) {
    return Edit([seconds](Tween& t) { t.delay_ = std::max(seconds, 0.0f); });
  }
  // `loops` passes in all; -1 repeats for ever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Edit([loops, type](Tween& t) {
      t.loops_ = loops < 0 ? -1 : std::max(loops, 1);
      t.loopType_ = type;
    });
  }
  // Unscaled tweens run on real time, so they also move while the game is paused.
  Self& SetUpdate(bool unscaled) {
    return Edit([unscaled](Tween& t) { t.unscaled_ = unscaled; });
  }
  // The end value becomes an offset from wherever the tween starts.
  Self& SetRelative(bool relative = true) {
    return Edit([relative](Tween& t) { t.relative_ = relative; });
  }
  // The object the tween is known by for TweenManager::Kill / IsTweening. The tween also stops,
  // silently, once this object is destroyed, which guards what its callbacks capture.
  Self& SetTarget(const Object& target) {
    return Edit([&target](Tween& t) {
      t.target_ = Ref<const Object>(&target);
      t.hasTarget_ = true;
    });
  }
  // Once, as the tween leaves its delay.
  Self& OnStart(std::function<void()> callback) { return SetCallback(&Tween::onStart_, std::move(callback)); }
  // After every step of the animation.
  Self& OnUpdate(std::function<void()> callback) { return SetCallback(&Tween::onUpdate_, std::move(callback)); }
  // When the last pass ends, or the tween is killed with `complete`.
  Self& OnComplete(std::function<void()> callback) { return SetCallback(&Tween::onComplete_, std::move(callback)); }
  // Whenever the tween ends, completed or killed; not when it stops because its object is gone.
  Self& OnKill(std::function<void()> callback) { return SetCallback(&Tween::onKill_, std::move(callback)); }

  std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

 protected:
  template <class Change>
  Self& Edit(Change change) {
    if (auto tween = tween_.lock()) change(*tween);
    return static_cast<Self&>(*this);
  }
  Self& SetCallback(std::function<void()> Tween::*slot, std::function<void()> callback) {
    return Edit([slot, &callback](Tween& t) { t.*slot = std::move(callback); });
  }

  std::weak_ptr<Tween> tween_;
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
 public:
  using BasicTweenHandle::BasicTweenHandle;
};

class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(const std::shared_ptr<TweenSequence>& sequence) : BasicTweenHandle(sequence) {}

  SequenceHandle& Append(const TweenHandle& tween) {
    return Build([&tween](TweenSequence& s) { s.Append(tween.Lock()); });
  }
  // Starts together with the item placed before it.
  SequenceHandle& Join(const TweenHandle& tween) {
    return Build([&tween](TweenSequence& s) { s.Join(tween.Lock()); });
  }
  SequenceHandle& Insert(float time, const TweenHandle& tween) {
    return Build([time, &tween](TweenSequence& s) { s.Insert(time, tween.Lock()); });
  }
  SequenceHandle& AppendInterval(float seconds) {
    return Build([seconds](TweenSequence& s) { s.AppendInterval(seconds); });
  }
  SequenceHandle& AppendCallback(std::function<void()> callback) {
    return Build([&callback](TweenSequence& s) { s.AppendCallback(std::move(callback)); });
  }
  SequenceHandle& InsertCallback(float time, std::function<void()> callback) {
    return Build([time, &callback](TweenSequence& s) { s.InsertCallback(time, std::move(callback)); });
  }

  // A sequence goes wherever a tween does (into another sequence, a TweenHandle field).
  operator TweenHandle() const { return TweenHandle(tween_); }

 private:
  template <class Change>
  SequenceHandle& Build(Change change) {
    if (auto tween = tween_.lock()) change(static_cast<TweenSequence&>(*tween));
    return *this;
  }
};

}  // namespace engine
