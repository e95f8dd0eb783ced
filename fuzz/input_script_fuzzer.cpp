// libFuzzer's entry into the input script reader; the work is in input_script_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/input_script_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
