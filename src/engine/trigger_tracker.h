#pragma once
// TriggerTracker: turns the overlapping trigger pairs of each fixed step into enter / stay /
// exit callbacks. Within a step it delivers exits first, then enters, then stays, so a body
// that crosses from one zone into the next leaves the first before it enters the second.
// Events are collected before any is delivered, and each is re-checked just before delivery:
// callbacks may switch off, destroy or create colliders while a step is being reported.
// A pair whose collider leaves the world (disabled, deactivated) exits at the next step; when the
// collider is about to be freed, its exits are delivered at once, so a freed collider is never
// handed to a callback. Finding the pairs is the physics world's job, not this class's.

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

struct TriggerPair {
  std::uint64_t key = 0;      // the same for the same two colliders from step to step: the order
  Collider* first = nullptr;  // told first (the zone, when one side stands still)
  Collider* second = nullptr;
};

class TriggerTracker {
 public:
  // `current` is this step's overlapping pairs, best given sorted by key (it is sorted if not).
  // Pairs with a destroyed collider count as apart: destroyed colliders leave the world only
  // when they are released, but they leave the game at once.
  void Step(std::vector<TriggerPair>& current);
  // The collider left the world: every pair it entered exits (at once if it is being freed).
  void Remove(Collider& collider);
  // The collider is about to be freed: exits still waiting for it are delivered now.
  void Release(Collider& collider);
  // Drops every pair of the collider without a word.
  void Forget(Collider& collider);
  int activePairCount() const { return static_cast<int>(active_.size()); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Record {
    TriggerPair pair;
    bool entered = false;  // its enter was delivered, so it owes an exit
    bool live = true;      // false once a collider of the pair has left the world
  };

  static bool Participates(const Collider& collider);
  static void Deliver(Kind kind, Collider& self, Collider& other);
  static void DeliverBoth(Kind kind, const TriggerPair& pair);
  void DeliverExits(std::vector<TriggerPair>& exits);
  void Merge(const std::vector<TriggerPair>& current);

  std::vector<Record> active_;
  std::vector<Record> merged_;
  std::vector<int> enters_;
  std::vector<int> stays_;
  std::vector<TriggerPair> exits_;
  std::vector<TriggerPair> pendingExits_;
  std::vector<TriggerPair> delivering_;
};

}  // namespace engine
