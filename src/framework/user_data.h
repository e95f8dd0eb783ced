#pragma once
// UserData: the value a caller hands to an asynchronous request and gets back in the completion
// event. It holds any copyable value. Callers mostly pass themselves and test the event with
// Is(this), so that completions of other callers' requests are ignored; a pointer is compared by
// the address it points at, so the test holds whichever pointer type (the object's own class or
// a single-inheritance base) either side uses. Values up to the size of a small map (the game's
// show parameters) are kept in place, since a request's data is copied into its events.

#include <cstddef>
#include <type_traits>

#include "engine/inline_any.h"

namespace framework {

class UserData {
 public:
  UserData() = default;
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, UserData>) UserData(T&& value) : value_(std::forward<T>(value)) {
    if constexpr (std::is_pointer_v<std::decay_t<T>>) address_ = static_cast<const void*>(value);
  }

  // True when the data is a pointer to `who`.
  bool Is(const void* who) const { return who != nullptr && address_ == who; }
  // The value as T, or null when it holds something else.
  template <class T>
  const T* As() const {
    return value_.template As<T>();
  }
  bool hasValue() const { return value_.hasValue(); }
  void Reset() {
    value_.Reset();
    address_ = nullptr;
  }

 private:
  static constexpr std::size_t kInlineBytes = 48;

  engine::InlineAny<kInlineBytes> value_;
  const void* address_ = nullptr;
};

}  // namespace framework
