/*
 * Filters log lines by level, prints them to standard error and passes them to listeners.
 * Thresholds and listeners sit in one process-wide LogState, guarded by its mutex. Write applies
 * the minimum first, which drops a line outright, then the print level, which governs output
 * alone; both tests rely on LogLevel rising with severity.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Info;
  LogLevel print = LogLevel::Debug;
  int nextHandle = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Fatal:
      return "fatal";
    case LogLevel::None:
      break;
  }
  return "none";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    if (level >= s.print) {
      // A string_view need not end in a null, so its length goes along as the precision, which
      // must be an int.
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    // Working from a copy lets a listener add or remove listeners while it runs; one removed
    // meanwhile still gets this line.
    for (auto& entry : s.listeners) listeners.push_back(entry.second);
  }
  // Listeners run outside the lock so that they may log themselves.
  for (auto& listener : listeners) listener(level, text);
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(State().mutex);
  return State().minimum;
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().print = level;
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  int handle = State().nextHandle++;
  State().listeners.emplace_back(handle, std::move(listener));
  return handle;
}

void Log::RemoveListener(int handle) {
  std::lock_guard lock(State().mutex);
  auto& list = State().listeners;
  // Handles count up and are not reused, so one already removed erases nothing.
  std::erase_if(list, [handle](const auto& entry) { return entry.first == handle; });
}

// Names match exactly, in lower case; on failure `out` keeps its old value.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
      {"error", LogLevel::Error}, {"fatal", LogLevel::Fatal}, {"none", LogLevel::None}};
  for (auto& [n, level] : kNames) {
    if (n == name) {
      out = level;
      return true;
    }
  }
  return false;
}

}  // namespace engine
