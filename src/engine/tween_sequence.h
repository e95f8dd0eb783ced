#pragma once
// TweenSequence: a tween made of other tweens and callbacks placed on one timeline. Append puts
// an item at the current end, Join starts it with the item placed before it, Insert at a given
// time; intervals leave gaps. The sequence is itself a tween: delay, loops and an ease on the
// whole timeline (Linear unless set, so the children keep their own pacing). Its children are
// driven by it alone and capture their start values when the timeline first reaches them.
// Callbacks fire each time the timeline passes them going forwards. A sequence cannot be changed
// once it has started.

#include <functional>
#include <memory>
#include <vector>

#include "engine/recycling_allocator.h"
#include "engine/tween.h"

namespace engine {

class TweenSequence final : public Tween {
 public:
  TweenSequence();

  // Each placement logs and ignores a child that cannot join: one already started, ended, or
  // placed in a sequence, or one that contains this sequence.
  void Append(const std::shared_ptr<Tween>& tween);
  void Join(const std::shared_ptr<Tween>& tween);
  void Insert(float time, const std::shared_ptr<Tween>& tween);
  void AppendInterval(float seconds);
  void AppendCallback(std::function<void()> callback);
  void InsertCallback(float time, std::function<void()> callback);

  bool Contains(const Tween& tween) const;

 private:
  enum class Placement { Append, Join, Insert, Interval };
  struct Step {
    Placement placement;
    float time;
    std::shared_ptr<Tween> tween;
  };
  struct Item {
    double start;
    std::size_t placed;  // the step's place, so that items starting together keep their order
    Tween* tween;
  };
  template <class T>
  using List = std::vector<T, RecyclingAllocator<T>>;

  void Place(Placement placement, float time, const std::shared_ptr<Tween>& tween);
  bool CanTake(const std::shared_ptr<Tween>& tween) const;
  static std::shared_ptr<Tween> MakeCallback(std::function<void()> callback);

  void Settle() override;
  void Render(std::int64_t loop, double local) override;
  void ShowStart() override;
  void OnKilled() override;
  void Forward(double time);
  void Backward(double time);

  List<Step> steps_;     // in the order they were placed
  List<Item> items_;     // laid out, by start time
  double lastTime_ = 0;  // timeline time last shown
  double end_ = 0;       // the timeline's end at full precision
  bool laidOut_ = false;
};

}  // namespace engine
