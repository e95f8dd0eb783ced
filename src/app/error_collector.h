#pragma once
// ErrorCollector: keeps every error-level log line of a run for the run report, so a scenario
// test can require a run without errors.

#include <mutex>
#include <string>
#include <vector>

namespace app {

class ErrorCollector {
 public:
  ErrorCollector();
  ~ErrorCollector();
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int listener_;
};

}  // namespace app
