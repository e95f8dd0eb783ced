#pragma once
// RecyclingAllocator: an allocator for things made and dropped again and again on a busy frame
// (tweens, delayed calls, map nodes, small lists). A block it frees goes onto a free list of its
// size class on the freeing thread, and the next request of that class takes it back, so once
// the busiest moment has been seen, making another allocates nothing from the heap. Blocks above
// kLargestRecycled bytes, and over-aligned types, go straight to the heap. It never shrinks while
// the thread runs: a thread's kept blocks are returned when it ends. It does not make the heap
// faster in general; use it only where the same sizes come back. MakeRecycled and
// MakeRecycledShared are make_unique and make_shared over it.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace recycling {

inline constexpr std::size_t kSizeClass = 16;
inline constexpr std::size_t kLargestRecycled = 1024;

// A block of at least `bytes`, aligned for any fundamental type.
void* Take(std::size_t bytes);
// Gives back a block Take() handed out for the same `bytes`.
void Give(void* block, std::size_t bytes) noexcept;

}  // namespace recycling

template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (alignof(T) > alignof(std::max_align_t)) {
      return std::allocator<T>().allocate(n);
    } else {
      return static_cast<T*>(recycling::Take(n * sizeof(T)));
    }
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > alignof(std::max_align_t)) {
      std::allocator<T>().deallocate(p, n);
    } else {
      recycling::Give(p, n * sizeof(T));
    }
  }

  template <class U>
  friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept {
    return true;
  }
};

// Destroys an object made by MakeRecycled and gives its block back. It remembers the size the
// object was made with, so a box of a derived type may be held as its base (one with a virtual
// destructor, single inheritance).
template <class T>
class RecycledDelete {
 public:
  RecycledDelete() = default;
  explicit RecycledDelete(std::size_t bytes) noexcept : bytes_(bytes) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> RecycledDelete(const RecycledDelete<U>& other)
  noexcept : bytes_(other.bytes()) {}

  void operator()(T* p) const noexcept {
    p->~T();
    recycling::Give(p, bytes_);
  }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = sizeof(T);
};
template <class T>
using RecycledPtr = std::unique_ptr<T, RecycledDelete<T>>;

// std::make_unique from the recycled blocks.
template <class T, class... Args>
RecycledPtr<T> MakeRecycled(Args&&... args) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not recycled");
  void* block = recycling::Take(sizeof(T));
  try {
    return RecycledPtr<T>(::new (block) T(std::forward<Args>(args)...), RecycledDelete<T>(sizeof(T)));
  } catch (...) {
    recycling::Give(block, sizeof(T));
    throw;
  }
}

// std::make_shared with the control block and the object from the recycled blocks.
template <class T, class... Args>
std::shared_ptr<T> MakeRecycledShared(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine
