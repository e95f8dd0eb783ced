#pragma once
// A whole file's bytes, for tests that look at what the game wrote; empty when it is missing.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace framework_test {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace framework_test
