#pragma once
// InlineFunction: a callable like std::function, but one whose captures fit in `Capacity` bytes
// is kept inside the object (std::function keeps only two pointers' worth so), so that a
// callback handed along every time someone starts walking costs no heap block. Larger captures
// go to the heap. It stores through InlineAny and adds only the call; an empty std::function or
// null function pointer handed to it leaves it empty, so callers may test it as before.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/inline_any.h"

namespace engine {

template <class Signature, std::size_t Capacity>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
      InlineFunction(F&& f) {
    using Callable = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Callable&>) {
      if (!static_cast<bool>(f)) return;
    }
    callable_.template Emplace<Callable>(std::forward<F>(f));
    invoke_ = [](InlineAny<Capacity>& stored, Args... args) -> R {
      return std::invoke(*stored.template As<Callable>(), std::forward<Args>(args)...);
    };
  }
  InlineFunction(InlineFunction&& other) noexcept
      : callable_(std::move(other.callable_)), invoke_(std::exchange(other.invoke_, nullptr)) {}
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      callable_ = std::move(other.callable_);
      invoke_ = std::exchange(other.invoke_, nullptr);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = default;
  InlineFunction& operator=(const InlineFunction&) = default;
  InlineFunction& operator=(std::nullptr_t) {
    callable_.Reset();
    invoke_ = nullptr;
    return *this;
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  // Calling an empty one is a caller's fault, as with std::function.
  R operator()(Args... args) {
    if (!invoke_) throw std::bad_function_call();
    return invoke_(callable_, std::forward<Args>(args)...);
  }

 private:
  InlineAny<Capacity> callable_;
  R (*invoke_)(InlineAny<Capacity>&, Args...) = nullptr;
};

}  // namespace engine
