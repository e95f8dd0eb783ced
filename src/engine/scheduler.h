#pragma once
// Scheduler: calls made later, after a delay on game time (waiting while the game is paused) or
// on real time, or at the end of the current frame. Each call may have an owner: destroying the
// owner cancels its calls silently, and CancelAll(owner) cancels them at once. A call made
// during a frame starts counting on the next frame, so one call scheduling another (even with no
// delay) never runs twice in the same update. It runs plain callbacks only: no repetition, no
// coroutines.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class World;

// A weak grip on a scheduled call; safe to keep after the call ran.
class DelayedCallHandle {
 public:
  DelayedCallHandle() = default;
  // Waiting to run: neither run yet nor cancelled.
  bool IsPending() const;
  void Cancel();

 private:
  friend class Scheduler;
  struct State {
    bool pending = true;
  };
  explicit DelayedCallHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
  std::weak_ptr<State> state_;
};

class Scheduler {
 public:
  explicit Scheduler(World& world);

  DelayedCallHandle DelayedCall(float seconds, std::function<void()> callback, const Object* owner = nullptr,
                                bool unscaled = false);
  // Runs as the current frame ends (after late update); one made by such a call runs at the
  // end of the next frame.
  DelayedCallHandle CallAtEndOfFrame(std::function<void()> callback, const Object* owner = nullptr);
  void CancelAll(const Object& owner);

  void Update(float deltaTime, float unscaledDeltaTime);
  void RunEndOfFrame();

 private:
  struct Call {
    std::function<void()> callback;
    Ref<const Object> owner;
    bool hasOwner = false;
    bool unscaled = false;
    double remaining = 0;
    int createdFrame = 0;
    std::uint64_t order = 0;  // calls due in the same update run by due time, then in this order
    std::shared_ptr<DelayedCallHandle::State> state;
  };

  DelayedCallHandle Schedule(std::vector<Call>& list, double seconds, std::function<void()> callback,
                             const Object* owner, bool unscaled);
  static bool Runnable(const Call& call) { return call.state->pending && (!call.hasOwner || call.owner); }
  static void Run(Call& call);

  World* world_;
  std::vector<Call> delayed_;
  std::vector<Call> endOfFrame_;
  std::vector<Call> runningEndOfFrame_;
  std::vector<std::size_t> due_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
