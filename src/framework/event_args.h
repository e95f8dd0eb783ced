#pragma once
// EventArgs: the base of every record that travels through the event pool. A record type's id
// is a small integer handed out the first time the type asks for it and fixed from then on for
// the life of the process, so the pool can route by integer without knowing any record type.
// Ids are not stable across runs: never store them.
//
// A record type derives from EventArgsOf<Self> (or EventArgsOf<Self, GameBase> when the game
// puts its own base in between) and implements Clear() for the pool.

#include <type_traits>

#include "framework/reference_pool.h"

namespace framework {

class EventArgs : public Poolable {
 public:
  virtual int Id() const = 0;
};

// The next unused record id; every call returns a new one.
int NextEventId();

template <class T>
int EventIdOf() {
  static const int id = NextEventId();
  return id;
}

template <class Derived, class Base = EventArgs>
class EventArgsOf : public Base {
  static_assert(std::is_base_of_v<EventArgs, Base>, "the base of a record must be an EventArgs");

 public:
  static int EventId() { return EventIdOf<Derived>(); }
  int Id() const override { return EventId(); }
  static Pooled<Derived> Acquire() { return ReferencePool::Acquire<Derived>(); }
};

}  // namespace framework
