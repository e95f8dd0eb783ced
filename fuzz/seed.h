#pragma once
// A seed input of a fuzz target: named after where it came from, so a finding that starts from
// it can be traced back to the content.

#include <string>

namespace arena_fuzz {

struct Seed {
  std::string name;
  std::string bytes;
};

}  // namespace arena_fuzz
