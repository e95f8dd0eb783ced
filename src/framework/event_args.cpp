/*
 * Hands out record ids from one process-wide atomic counter, from 1.
 */
#include "framework/event_args.h"

#include <atomic>

namespace framework {

int NextEventId() {
  static std::atomic<int> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace framework
