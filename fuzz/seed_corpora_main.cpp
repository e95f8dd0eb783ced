// fuzz_seed_corpora OUT_DIR [TARGET...]: writes the seeds of each named target (all when none
// are named) into OUT_DIR/<target>/, one file per seed, for scripts/fuzz to start from.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_targets.h"

namespace {

// A seed's name as one file name: "Entity/Level/Level_1.json" becomes "Entity_Level_Level_1.json".
std::string FileName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

bool Named(const arena_fuzz::FuzzTarget& target, int argc, char** argv) {
  if (argc <= 2) return true;
  return std::any_of(argv + 2, argv + argc, [&target](const char* name) { return target.name == name; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fuzz_seed_corpora OUT_DIR [TARGET...]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (const arena_fuzz::FuzzTarget& target : arena_fuzz::kFuzzTargets) {
    if (!Named(target, argc, argv)) continue;
    const std::filesystem::path folder = out / target.name;
    std::filesystem::create_directories(folder);
    for (const arena_fuzz::Seed& seed : target.seeds()) {
      std::ofstream(folder / FileName(seed.name), std::ios::binary) << seed.bytes;
    }
  }
  return 0;
}
