#pragma once
// InlineAny: one copyable value of any type, like std::any, but kept inside the object when it
// fits in `Capacity` bytes (std::any keeps only pointer-sized values so), so that parameters
// handed along every frame (a position, a row, a callback) cost no heap block. Larger or
// over-aligned values go to the heap. A value is read back only as its own type.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <std::size_t Capacity>
class InlineAny {
 public:
  InlineAny() = default;
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, InlineAny>) InlineAny(T&& value) {
    Emplace<std::decay_t<T>>(std::forward<T>(value));
  }
  InlineAny(const InlineAny& other) {
    if (other.ops_) other.ops_->copy(other, *this);
  }
  InlineAny(InlineAny&& other) noexcept {
    if (other.ops_) other.ops_->move(other, *this);
  }
  InlineAny& operator=(const InlineAny& other) {
    if (this != &other) {
      InlineAny copy(other);
      Reset();
      if (copy.ops_) copy.ops_->move(copy, *this);
    }
    return *this;
  }
  InlineAny& operator=(InlineAny&& other) noexcept {
    if (this != &other) {
      Reset();
      if (other.ops_) other.ops_->move(other, *this);
    }
    return *this;
  }
  ~InlineAny() { Reset(); }

  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    Reset();
    T* value;
    if constexpr (kInline<T>) {
      value = ::new (static_cast<void*>(buffer_)) T(std::forward<Args>(args)...);
    } else {
      value = new T(std::forward<Args>(args)...);
      heap_ = value;
    }
    ops_ = &kOps<T>;
    return *value;
  }

  bool hasValue() const { return ops_ != nullptr; }
  void Reset() {
    if (ops_) ops_->destroy(*this);
    ops_ = nullptr;
  }

  // The value as T, or null when it holds something else.
  template <class T>
  const T* As() const {
    return ops_ == &kOps<T> ? Get<T>() : nullptr;
  }
  template <class T>
  T* As() {
    return ops_ == &kOps<T> ? const_cast<T*>(std::as_const(*this).template Get<T>()) : nullptr;
  }

 private:
  struct Ops {
    void (*copy)(const InlineAny& from, InlineAny& to);
    void (*move)(InlineAny& from, InlineAny& to);  // leaves `from` empty
    void (*destroy)(InlineAny& self);
  };

  template <class T>
  static constexpr bool kInline = sizeof(T) <= Capacity &&
                                  alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

  template <class T>
  const T* Get() const {
    if constexpr (kInline<T>) {
      return std::launder(reinterpret_cast<const T*>(buffer_));
    } else {
      return static_cast<const T*>(heap_);
    }
  }

  template <class T>
  static constexpr Ops kOps{
      [](const InlineAny& from, InlineAny& to) { to.template Emplace<T>(*from.template Get<T>()); },
      [](InlineAny& from, InlineAny& to) {
        if constexpr (kInline<T>) {
          to.template Emplace<T>(std::move(*const_cast<T*>(from.template Get<T>())));
          from.Reset();
        } else {
          to.heap_ = std::exchange(from.heap_, nullptr);
          to.ops_ = std::exchange(from.ops_, nullptr);
        }
      },
      [](InlineAny& self) {
        if constexpr (kInline<T>) {
          std::launder(reinterpret_cast<T*>(self.buffer_))->~T();
        } else {
          delete static_cast<T*>(self.heap_);
        }
      }};

  union {
    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    void* heap_;
  };
  const Ops* ops_ = nullptr;
};

}  // namespace engine
