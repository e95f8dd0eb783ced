#include "engine/recycling_allocator.h"

namespace engine::recycling {

namespace {

// Under the address sanitizer every block comes from the heap and goes straight back to it, so
// that a use after free stays a finding instead of reading a block someone else took since.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycles = false;
#else
constexpr bool kRecycles = true;
#endif
#else
constexpr bool kRecycles = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kClasses = kLargestRecycled / kSizeClass;

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kSizeClass; }
std::size_t ClassBytes(std::size_t sizeClass) { return (sizeClass + 1) * kSizeClass; }

// One set per thread, so that no lock is taken. They are plain data, still there while the
// thread's other objects are destroyed, which may give blocks back after the reaper has run.
thread_local FreeBlock* heads[kClasses];
thread_local bool reaped = false;

// Returns the thread's kept blocks to the heap when the thread ends; blocks given back after
// that go straight to the heap.
struct Reaper {
  ~Reaper() {
    reaped = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* block = heads[c]) {
        heads[c] = block->next;
        ::operator delete(block);
      }
    }
  }
};

void EnsureReaper() {
  thread_local Reaper reaper;
  (void)reaper;
}

}  // namespace

void* Take(std::size_t bytes) {
  if (!kRecycles || bytes > kLargestRecycled) return ::operator new(bytes);
  const std::size_t sizeClass = ClassOf(bytes);
  if (FreeBlock* block = heads[sizeClass]) {
    heads[sizeClass] = block->next;
    return block;
  }
  return ::operator new(ClassBytes(sizeClass));
}

void Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kRecycles) {
    ::operator delete(block);
    return;
  }
  if (bytes > kLargestRecycled || reaped) {
    ::operator delete(block);
    return;
  }
  EnsureReaper();
  const std::size_t sizeClass = ClassOf(bytes);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = heads[sizeClass];
  heads[sizeClass] = freed;
}

}  // namespace engine::recycling
