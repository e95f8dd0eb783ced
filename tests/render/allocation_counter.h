#pragma once
// AllocationCounter: counts the heap allocations made on this thread while it lives, by way of
// the global operator new that this test program replaces.

namespace render {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long count() const;

 private:
  long start_;
};

}  // namespace render
