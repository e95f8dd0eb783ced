#pragma once
// The command line of a headless game on a fresh install, for a benchmark: a save folder of its
// own under the temp directory, emptied first, and only errors in the log.

#include <filesystem>
#include <string_view>

#include "app/command_line.h"
#include "engine/log.h"

namespace bench {

inline app::CommandLine FreshInstall(std::string_view folderName) {
  std::filesystem::path save = std::filesystem::temp_directory_path() / folderName;
  std::filesystem::remove_all(save);
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.string();
  options.logLevel = engine::LogLevel::Error;
  return options;
}

}  // namespace bench
