#pragma once
// EventPool: routes event records to the handlers subscribed to their id. Fire() queues a record;
// Update() dispatches the queue on the main thread in firing order and returns each record to
// the reference pool after its handlers ran. FireNow() dispatches before it returns.
//
// Handlers may subscribe, unsubscribe (themselves or others) and fire during a dispatch:
// - a handler unsubscribed during a dispatch is not called from then on, even for the current
//   record; a handler subscribed during a dispatch first hears the next record;
// - records fired during Update() are dispatched in the same Update(), after every record fired
//   before them, so a chain of events settles within one frame. A chain that never ends is cut
//   after kMaxDispatchesPerUpdate records with an error; the rest wait for the next Update().
//
// Fire() may be called from any thread; everything else belongs to the main thread. The pool
// does not keep handlers alive beyond their subscription and has no fallback for records that
// nobody hears: those are released unheard.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/recycling_allocator.h"
#include "framework/event_args.h"

namespace framework {

using EventHandler = std::function<void(const void* sender, const EventArgs& e)>;

// Names one subscription; an empty one (the default) names none.
struct EventSubscription {
  int eventId = 0;
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

class EventPool {
 public:
  static constexpr std::size_t kMaxDispatchesPerUpdate = 100000;

  EventSubscription Subscribe(int eventId, EventHandler handler);
  // Subscribes a handler that receives the record as its own type.
  template <class T>
  EventSubscription Subscribe(std::function<void(const void* sender, const T& e)> handler) {
    if (!handler) return Subscribe(T::EventId(), EventHandler());
    return Add(T::EventId(), engine::MakeRecycled<TypedBox<T>>(std::move(handler)));
  }
  // False (with a warning) for a subscription that is not current.
  bool Unsubscribe(EventSubscription subscription);
  bool Check(EventSubscription subscription) const;
  // Handlers currently subscribed to this id.
  std::size_t Count(int eventId) const;

  void Fire(const void* sender, Pooled<EventArgs> e);
  void FireNow(const void* sender, Pooled<EventArgs> e);
  void Update();
  std::size_t queuedCount() const;

  // Drops every queued record and every subscription; never call it from inside a handler.
  void Shutdown();

 private:
  // A handler in a recycled box of its own, so that it keeps its address while others subscribe
  // during its call; typed handlers are boxed as they are, without a second wrapper around them.
  struct Box {
    virtual ~Box() = default;
    virtual void Call(const void* sender, const EventArgs& e) const = 0;
  };
  struct UntypedBox final : Box {
    explicit UntypedBox(EventHandler h) : handler(std::move(h)) {}
    void Call(const void* sender, const EventArgs& e) const override { handler(sender, e); }
    EventHandler handler;
  };
  template <class T>
  struct TypedBox final : Box {
    explicit TypedBox(std::function<void(const void*, const T&)> h) : handler(std::move(h)) {}
    void Call(const void* sender, const EventArgs& e) const override { handler(sender, static_cast<const T&>(e)); }
    std::function<void(const void*, const T&)> handler;
  };
  struct Entry {
    std::uint64_t serial;
    engine::RecycledPtr<Box> handler;
    bool live;
  };
  EventSubscription Add(int eventId, engine::RecycledPtr<Box> handler);
  struct HandlerList {
    std::vector<Entry> entries;
    int dispatching = 0;
    bool hasDead = false;
  };
  struct Queued {
    const void* sender;
    Pooled<EventArgs> args;
  };
  using Queue = std::deque<Queued, engine::RecyclingAllocator<Queued>>;  // its blocks come back

  void Dispatch(const void* sender, const EventArgs& e);
  static void Compact(HandlerList& list);
  const Entry* FindLive(EventSubscription subscription) const;

  std::unordered_map<int, HandlerList> handlers_;
  std::uint64_t nextSerial_ = 1;
  mutable std::mutex queueMutex_;
  Queue queue_;
};

}  // namespace framework
