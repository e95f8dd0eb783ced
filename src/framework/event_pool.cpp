/*
 * Keeps one handler list per event id, in subscription order, beside a mutex-guarded queue of
 * records. Update takes records off the queue one by one and FireNow bypasses it; both end in
 * Dispatch, which walks the list for the record's id. While a list is being walked, Subscribe only
 * appends to it and Unsubscribe only marks entries dead, so indices stay good until the outermost
 * dispatch of that id compacts it.
 */
#include "framework/event_pool.h"

#include <algorithm>

#include "engine/log.h"

namespace framework {

EventSubscription EventPool::Subscribe(int eventId, EventHandler handler) {
  if (!handler) {
    engine::Log::Error("Event handler for event id '{0}' is invalid.", eventId);
    return {};
  }
  return Add(eventId, engine::MakeRecycled<UntypedBox>(std::move(handler)));
}

EventSubscription EventPool::Add(int eventId, engine::RecycledPtr<Box> handler) {
  // Serials start at 1 and are shared by all ids, which leaves 0 free to mean an empty
  // subscription.
  std::uint64_t serial = nextSerial_++;
  handlers_[eventId].entries.push_back(Entry{serial, std::move(handler), true});
  return {eventId, serial};
}

bool EventPool::Unsubscribe(EventSubscription subscription) {
  auto it = handlers_.find(subscription.eventId);
  if (subscription && it != handlers_.end()) {
    HandlerList& list = it->second;
    for (auto entry = list.entries.begin(); entry != list.entries.end(); ++entry) {
      // A retired entry stays listed until compaction; the live test makes a second Unsubscribe
      // for it end in the warning.
      if (entry->serial != subscription.serial || !entry->live) continue;
      if (list.dispatching > 0) {
        // The dispatch loop may be standing on this entry: retire it, compact afterwards.
        entry->live = false;
        list.hasDead = true;
      } else {
        list.entries.erase(entry);
      }
      return true;
    }
  }
  engine::Log::Warning("Event handler for event id '{0}' is not subscribed.", subscription.eventId);
  return false;
}

const EventPool::Entry* EventPool::FindLive(EventSubscription subscription) const {
  auto it = handlers_.find(subscription.eventId);
  if (!subscription || it == handlers_.end()) return nullptr;
  for (const Entry& entry : it->second.entries) {
    if (entry.serial == subscription.serial && entry.live) return &entry;
  }
  return nullptr;
}

bool EventPool::Check(EventSubscription subscription) const { return FindLive(subscription) != nullptr; }

std::size_t EventPool::Count(int eventId) const {
  auto it = handlers_.find(eventId);
  if (it == handlers_.end()) return 0;
  const auto& entries = it->second.entries;
  return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.live; }));
}

void EventPool::Fire(const void* sender, Pooled<EventArgs> e) {
  if (!e) {
    engine::Log::Error("Event is invalid.");
    return;
  }
  std::lock_guard lock(queueMutex_);
  queue_.push_back(Queued{sender, std::move(e)});
}

void EventPool::FireNow(const void* sender, Pooled<EventArgs> e) {
  if (!e) {
    engine::Log::Error("Event is invalid.");
    return;
  }
  Dispatch(sender, *e);
}

void EventPool::Update() {
  for (std::size_t dispatched = 0;; ++dispatched) {
    Queued next{nullptr, nullptr};
    {
      // The lock covers only the pop. Handlers may call Fire, which takes this same non-recursive
      // mutex, so it must be free before Dispatch.
      std::lock_guard lock(queueMutex_);
      if (queue_.empty()) return;
      // Tested after the empty check, so exactly 100000 records drain without an error; only a
      // further one still waiting triggers it.
      if (dispatched == kMaxDispatchesPerUpdate) {
        engine::Log::Error(
            "Event dispatch stopped after {0} events in one update; {1} wait for the next one "
            "(a handler may be firing events in an endless chain).",
            dispatched, queue_.size());
        return;
      }
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    Dispatch(next.sender, *next.args);
  }
}

std::size_t EventPool::queuedCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void EventPool::Dispatch(const void* sender, const EventArgs& e) {
  auto it = handlers_.find(e.Id());
  if (it == handlers_.end()) return;
  // Map nodes keep their address when other ids are added during the calls below.
  HandlerList& list = it->second;
  // A depth, not a flag: a handler may FireNow the same id, and the inner dispatch must not
  // compact the list under the outer loop's index.
  ++list.dispatching;
  // Fixed before the calls: with 3 entries and a fourth added by the first handler, the loop still
  // ends at index 2.
  const std::size_t count = list.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!list.entries[i].live) continue;
    // Fetched before the call, since a Subscribe inside it may reallocate the entries while the
    // box stays put.
    const Box* handler = list.entries[i].handler.get();
    handler->Call(sender, e);
  }
  --list.dispatching;
  if (list.dispatching == 0 && list.hasDead) Compact(list);
}

void EventPool::Compact(HandlerList& list) {
  std::erase_if(list.entries, [](const Entry& e) { return !e.live; });
  list.hasDead = false;
}

void EventPool::Shutdown() {
  Queue dropped;
  {
    std::lock_guard lock(queueMutex_);
    // Swapped out so that the records are released on return, after the mutex is unlocked.
    dropped.swap(queue_);
  }
  handlers_.clear();
}

}  // namespace framework
