/*
 * Keeps delayed and end-of-frame callbacks in separate lists and runs them from Update and
 * RunEndOfFrame. A handle and its call share one `pending` flag, which cancelling or running
 * clears. Entries are erased only after a run, so positions hold while callbacks schedule or
 * cancel.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/recycling_allocator.h"
#include "engine/world.h"

namespace engine {

bool DelayedCallHandle::IsPending() const {
  auto state = state_.lock();
  return state && state->pending;
}

void DelayedCallHandle::Cancel() {
  if (auto state = state_.lock()) state->pending = false;
}

Scheduler::Scheduler(World& world) : world_(&world) {}

DelayedCallHandle Scheduler::Schedule(std::vector<Call>& list, double seconds, std::function<void()> callback,
                                      const Object* owner, bool unscaled) {
  Call call;
  call.callback = std::move(callback);
  call.owner = Ref<const Object>(owner);
  // An empty `owner` could mean none was given or it has since been destroyed; this flag lets
  // Runnable drop only the second.
  call.hasOwner = owner != nullptr;
  call.unscaled = unscaled;
  call.remaining = seconds;
  call.createdFrame = world_->time().frameCount;
  call.order = nextOrder_++;
  call.state = MakeRecycledShared<DelayedCallHandle::State>();
  DelayedCallHandle handle(call.state);
  list.push_back(std::move(call));
  return handle;
}

DelayedCallHandle Scheduler::DelayedCall(float seconds, std::function<void()> callback, const Object* owner,
                                         bool unscaled) {
  return Schedule(delayed_, seconds, std::move(callback), owner, unscaled);
}

DelayedCallHandle Scheduler::CallAtEndOfFrame(std::function<void()> callback, const Object* owner) {
  return Schedule(endOfFrame_, 0, std::move(callback), owner, false);
}

void Scheduler::CancelAll(const Object& owner) {
  for (auto* list : {&delayed_, &endOfFrame_, &runningEndOfFrame_}) {
    for (Call& call : *list) {
      if (call.hasOwner && call.owner.get() == &owner) call.state->pending = false;
    }
  }
}

void Scheduler::Run(Call& call) {
  // Cleared first, so the handle already reads as not pending inside its own callback.
  call.state->pending = false;
  // The call may schedule more, which can move the list under `call`: nothing touches it after.
  std::function<void()> callback = std::move(call.callback);
  if (callback) callback();
}

void Scheduler::Update(float deltaTime, float unscaledDeltaTime) {
  int frame = world_->time().frameCount;
  due_.clear();
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    Call& call = delayed_[i];
    if (!Runnable(call)) {
      call.state->pending = false;
      continue;
    }
    // A 0.5 s call made in frame 10, with 0.2 s steps, is skipped in frame 10, then has 0.3, 0.1
    // and -0.1 left and runs in frame 13.
    if (call.createdFrame >= frame) continue;
    call.remaining -= call.unscaled ? unscaledDeltaTime : deltaTime;
    if (call.remaining <= 0) due_.push_back(i);
  }
  // The most overdue goes first: -0.1 left runs before -0.02.
  std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
    const Call& x = delayed_[a];
    const Call& y = delayed_[b];
    return x.remaining != y.remaining ? x.remaining < y.remaining : x.order < y.order;
  });
  for (std::size_t index : due_) {
    // An earlier call may have cancelled this one or destroyed its owner.
    if (Runnable(delayed_[index])) Run(delayed_[index]);
  }
  // Erased last because due_ holds positions in delayed_; calls added by callbacks are still
  // pending and stay.
  std::erase_if(delayed_, [](const Call& call) { return !call.state->pending; });
}

void Scheduler::RunEndOfFrame() {
  // Callbacks append to endOfFrame_, so the list being walked never grows under the loop.
  runningEndOfFrame_.swap(endOfFrame_);
  for (Call& call : runningEndOfFrame_) {
    if (Runnable(call)) Run(call);
    call.state->pending = false;
  }
  runningEndOfFrame_.clear();
}

}  // namespace engine
