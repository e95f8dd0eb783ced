#pragma once
// ReferencePool: process-wide free lists of small reusable objects (event records above all),
// one list per concrete type. An object taken with Acquire comes back as a Pooled<T>; dropping
// that handle clears the object and returns it to its list instead of freeing it, so a record
// can never leak or be released twice. The pool does not bound its lists and does not construct
// objects ahead of demand. Acquire and release are safe from any thread.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace framework {

// An object the pool can reuse. Clear() returns it to the state of a fresh object, so that a
// reused record never carries data (and references) from its previous use.
class Poolable {
 public:
  virtual ~Poolable() = default;
  virtual void Clear() = 0;
};

struct ReferenceReleaser {
  void operator()(Poolable* reference) const;
};

template <class T>
using Pooled = std::unique_ptr<T, ReferenceReleaser>;

class ReferencePool {
 public:
  template <class T>
  requires std::is_base_of_v<Poolable, T> && std::is_default_constructible_v<T>
  static Pooled<T> Acquire() {
    if (Poolable* reused = TakeUnused(typeid(T))) return Pooled<T>(static_cast<T*>(reused));
    T* fresh = new T();
    NoteCreated(typeid(T));
    return Pooled<T>(fresh);
  }

  // Objects of T waiting for reuse, and objects of T handed out and not yet returned.
  template <class T>
  static std::size_t UnusedCount() {
    return UnusedCount(typeid(T));
  }
  template <class T>
  static std::size_t UsingCount() {
    return UsingCount(typeid(T));
  }

  // Frees every object waiting for reuse; objects in use are untouched.
  static void ClearAll();

 private:
  friend struct ReferenceReleaser;
  static Poolable* TakeUnused(std::type_index type);
  static void NoteCreated(std::type_index type);
  static void Release(Poolable* reference);
  static std::size_t UnusedCount(std::type_index type);
  static std::size_t UsingCount(std::type_index type);
};

}  // namespace framework
