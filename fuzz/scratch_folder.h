#pragma once
// A folder of the fuzz process's own under the system's temporary folder, removed with
// everything in it when the process ends normally.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace arena_fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view purpose)
      : path_(std::filesystem::temp_directory_path() /
              ("arena-fuzz-" + std::string(purpose) + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace arena_fuzz
