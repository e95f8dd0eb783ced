#pragma once
// Keeps the readers' log lines off the terminal while inputs are fed to them: a fuzzer makes
// millions of bad inputs, and printing every complaint would be most of its time. The lines are
// still formatted and handed to listeners, so the logging code is exercised with each input.

#include "engine/log.h"

namespace arena_fuzz {

inline void QuietLog() {
  static const bool quiet = [] {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    return true;
  }();
  (void)quiet;
}

}  // namespace arena_fuzz
