#include "game/ads/main_thread_queue.h"

namespace game {

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(action));
}

std::size_t MainThreadQueue::RunAll() {
  {
    // The actions run outside the lock, so one that queues another cannot deadlock.
    std::lock_guard lock(mutex_);
    running_.swap(queued_);
  }
  std::size_t ran = running_.size();
  for (auto& action : running_) action();
  running_.clear();
  return ran;
}

std::size_t MainThreadQueue::Count() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

}  // namespace game
