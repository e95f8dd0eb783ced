#pragma once
// LoadQueue: the asynchronous half the entity and UI managers share. It keeps the show or open
// requests made since the last update and serves them on the next one, highest priority first
// and in the order made among equals, each by the same steps: a request refused when it was made
// fails with its refusal; one no longer wanted (hidden or closed while it waited) is dropped;
// otherwise an instance is taken from the pool, or a new one built, and presented; when neither
// can be had the request fails with the builder's reason.
// The steps are the manager's own (Claim, GroupOf, TakeFromPool, Build, Present, Fail), so the
// queue pools, builds, logs and fires nothing and knows no ids, groups or events. A Request
// needs a `priority` and a `refusal` (empty when the request was accepted).

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace framework {

template <class Request>
class LoadQueue {
 public:
  void Push(Request request) { pending_.push_back(std::move(request)); }
  // The requests waiting for the next ServeAll(), in the order made.
  const std::vector<Request>& pending() const { return pending_; }
  void Clear() { pending_.clear(); }

  // Serves every request made before this call; those made while serving wait for the next.
  template <class Manager>
  void ServeAll(Manager& manager) {
    // The lists are members so that their room is reused frame after frame; the order is
    // sorted as indices with the position as tie-break, where a stable sort would take a
    // buffer from the heap on every call.
    due_.clear();
    due_.swap(pending_);
    order_.clear();
    for (std::size_t i = 0; i < due_.size(); ++i) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
      return due_[a].priority != due_[b].priority ? due_[a].priority > due_[b].priority : a < b;
    });
    for (std::size_t i : order_) Serve(manager, due_[i]);
    due_.clear();
  }

 private:
  template <class Manager>
  static void Serve(Manager& manager, Request& request) {
    if (!request.refusal.empty()) {
      manager.Fail(request, request.refusal);
      return;
    }
    if (!manager.Claim(request)) return;
    auto& group = manager.GroupOf(request);
    std::string error;
    bool isNew = false;
    auto* instance = manager.TakeFromPool(group, request);
    if (!instance && (instance = manager.Build(group, request, error))) isNew = true;
    if (!instance) {
      manager.Fail(request, error);
      return;
    }
    manager.Present(*instance, group, request, isNew);
  }

  std::vector<Request> pending_;
  std::vector<Request> due_;        // the requests one ServeAll() serves
  std::vector<std::size_t> order_;  // due_ by priority, then as made
};

}  // namespace framework
