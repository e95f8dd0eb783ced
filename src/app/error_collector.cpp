/*
 * Copies log lines of error level and above into a list guarded by a mutex.
 */
#include "app/error_collector.h"

#include "engine/log.h"

namespace app {

ErrorCollector::ErrorCollector() {
  listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
    if (level < engine::LogLevel::Error) return;
    std::lock_guard lock(mutex_);
    lines_.emplace_back(text);
  });
}

// The listener captured this, so it is removed before the members go.
ErrorCollector::~ErrorCollector() { engine::Log::RemoveListener(listener_); }

std::vector<std::string> ErrorCollector::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace app
