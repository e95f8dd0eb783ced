#pragma once
// The process log: levelled lines to standard error, plus listeners (the headless report keeps
// every error line). Texts are passed ready-made; Format() fills "{0}" placeholders.

#include <functional>
#include <string>
#include <string_view>

#include "engine/format.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4, None = 5 };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Fatal(std::string_view text) { Write(LogLevel::Fatal, text); }

  template <class... Args>
  static void Info(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Info, Format(pattern, args...));
  }
  template <class... Args>
  static void Warning(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Warning, Format(pattern, args...));
  }
  template <class... Args>
  static void Error(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Error, Format(pattern, args...));
  }

  // Lines below this level are neither printed nor passed to listeners.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Lines below this level reach listeners but are not printed (tests keep stderr quiet).
  static void SetPrintLevel(LogLevel level);
  // Returns a handle for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int handle);
  static bool ParseLevel(std::string_view name, LogLevel& out);
};

}  // namespace engine
