#pragma once
// UserData: the value a caller hands to an asynchronous request and gets back in the completion
// event. It holds any copyable value. Callers mostly pass themselves and test the event with
// Is(this), so that completions of other callers' requests are ignored; a pointer is compared by
// the address it points at, so the test holds whichever pointer type (the object's own class or
// a single-inheritance base) either side uses.

#include <any>
#include <type_traits>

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
    return std::any_cast<T>(&value_);
  }
  bool hasValue() const { return value_.has_value(); }
  void Reset() {
    value_.reset();
    address_ = nullptr;
  }

 private:
  std::any value_;
  const void* address_ = nullptr;
};

}  // namespace framework
