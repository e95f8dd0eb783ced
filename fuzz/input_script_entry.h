#pragma once
// One input to the input script reader (the --script file of the arena program): a malformed
// line must end in one error line naming it, never in a crash.

#include <string>
#include <string_view>

#include "app/input_script.h"
#include "fuzz/quiet_log.h"

namespace arena_fuzz {

inline void ReadInputScript(std::string_view text) {
  QuietLog();
  app::ParseInputScript(std::string(text), "fuzz.jsonl");
}

}  // namespace arena_fuzz
