#pragma once
// MainThreadQueue: actions handed over from other threads (SDK callbacks) to run on the main
// thread, in the order they were queued. Enqueue takes a lock and may be called from any
// thread; RunAll belongs to the main thread and runs, once per frame, what was queued before it
// began: an action that queues another leaves it for the next frame, so one frame's drain
// always ends. The queue does not run anything by itself and has no priorities.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace game {

class MainThreadQueue {
 public:
  void Enqueue(std::function<void()> action);
  // Returns how many actions ran.
  std::size_t RunAll();
  std::size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
  std::vector<std::function<void()>> running_;
};

}  // namespace game
