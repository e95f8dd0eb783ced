// libFuzzer's entry into the level record reader; the work is in level_record_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/level_record_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadLevelRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
