#pragma once
// LoadResourceAgentHelper: how the resource manager reads one package file of the resource
// cache. The manager sets the three handlers before the first read; a helper answers each read
// exactly once, through onReadComplete with the file's bytes as stored (which the manager
// checks against the version list) and the package bytes they decode to, or through
// onReadError. A game whose packages are coded supplies its own helper; without one the
// manager reads the files itself.

#include <filesystem>
#include <functional>
#include <string>

namespace framework {

class LoadResourceAgentHelper {
 public:
  using ReadComplete =
      std::function<void(const std::filesystem::path& file, std::string storedBytes, std::string packageBytes)>;
  using ReadProgress = std::function<void(const std::filesystem::path& file, float progress)>;
  using ReadError = std::function<void(const std::filesystem::path& file, const std::string& message)>;

  virtual ~LoadResourceAgentHelper() = default;
  virtual void ReadPackageFile(const std::filesystem::path& file) = 0;

  ReadComplete onReadComplete;
  ReadProgress onReadProgress;
  ReadError onReadError;
};

}  // namespace framework
