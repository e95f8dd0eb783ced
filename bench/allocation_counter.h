#pragma once
// Counts every heap allocation of a benchmark program, to show that steady-state work makes
// none. It replaces the global allocator (every form of operator new: plain, array, aligned,
// nothrow), so exactly one file of a program may include it. `allocations` counts all threads;
// `threadAllocations` only the calling thread's, which is what a game-thread figure must read.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline thread_local long threadAllocations = 0;

inline void* CountedAllocation(std::size_t size, std::size_t alignment) noexcept {
  ++allocations;
  ++threadAllocations;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
inline void* CountedOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = CountedAllocation(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace bench

// GCC takes the pairing of this new and delete with malloc and free for a mistake once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return bench::CountedOrThrow(size, 0); }
void* operator new[](std::size_t size) { return bench::CountedOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t al) {
  return bench::CountedOrThrow(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al) {
  return bench::CountedOrThrow(size, static_cast<std::size_t>(al));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::CountedAllocation(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench::CountedAllocation(size, 0); }
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return bench::CountedAllocation(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return bench::CountedAllocation(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
