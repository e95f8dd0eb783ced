/*
 * Hooks into the process-wide engine log for as long as an object lives, so a test can check what
 * was reported. The constructor lowers the minimum level so that debug lines reach its listener,
 * and the queries then scan the lines gathered since that moment.
 */
#pragma once
// Collects the log lines written while it lives (every level) and keeps them off stderr.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

class LogCapture {
 public:
  LogCapture() : previousMinimum_(engine::Log::MinimumLevel()) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    handle_ = engine::Log::AddListener(
        [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  }
  ~LogCapture() {
    // The listener goes first, so that no later line is written into a vector that is about to be
    // destroyed.
    engine::Log::RemoveListener(handle_);
    engine::Log::SetPrintLevel(engine::LogLevel::Debug);
    engine::Log::SetMinimumLevel(previousMinimum_);
  }
  // The registered listener holds this object's address, so a copy would not be the one that
  // receives lines.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(engine::LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.first == level && line.second == text; });
  }
  // A line of that level containing every one of the fragments.
  bool HasContaining(engine::LogLevel level, std::initializer_list<std::string_view> fragments) const {
    // Fragments may stand in any order in the line, and an empty list matches any line of the
    // level.
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
      return line.first == level && std::all_of(fragments.begin(), fragments.end(), [&](std::string_view f) {
               return line.second.find(f) != std::string::npos;
             });
    });
  }
  std::size_t Count(engine::LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.first == level; }));
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::LogLevel previousMinimum_;
  int handle_ = 0;
};
