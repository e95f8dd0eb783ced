#pragma once
// Test support for asset and prefab tests: a private content folder that a test fills with
// files, and a capture of the error lines logged while a test runs (kept off the terminal).

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace arena_test {

using engine::Log;
using engine::LogLevel;

class AssetTestFolder {
 public:
  AssetTestFolder() {
    static std::atomic<int> next{0};
    root_ = std::filesystem::temp_directory_path() /
            ("arena_assets_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
    std::filesystem::create_directories(root_);
  }
  ~AssetTestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AssetTestFolder(const AssetTestFolder&) = delete;
  AssetTestFolder& operator=(const AssetTestFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes a file below the root, "Entity/Facilities/Dorm.json".
  void Write(const std::string& relative, std::string_view text) const {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

class ErrorCapture {
 public:
  ErrorCapture() {
    Log::SetPrintLevel(LogLevel::None);
    handle_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Error) lines_.emplace_back(text);
    });
  }
  ~ErrorCapture() {
    Log::RemoveListener(handle_);
    Log::SetPrintLevel(LogLevel::Debug);
  }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Whether one logged line holds every one of the pieces.
  bool Has(std::initializer_list<std::string_view> pieces) const {
    for (const std::string& line : lines_) {
      bool all = true;
      for (std::string_view piece : pieces) all = all && line.find(piece) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::string All() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
  }
  void Clear() { lines_.clear(); }

 private:
  int handle_;
  std::vector<std::string> lines_;
};

}  // namespace arena_test
