#pragma once
// Where the shipped content is: the assets folder of the source tree the program was built
// from, or of ARENA_SOURCE_DIR when that is set (as CTest sets it for the tests).

#include <cstdlib>
#include <filesystem>

namespace arena_fuzz {

inline std::filesystem::path SourceRoot() {
  if (const char* dir = std::getenv("ARENA_SOURCE_DIR")) return dir;
  return ARENA_FUZZ_SOURCE_DIR;
}

inline std::filesystem::path ContentRoot() { return SourceRoot() / "assets" / "MainGame"; }

}  // namespace arena_fuzz
