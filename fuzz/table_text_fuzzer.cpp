// libFuzzer's entry into the table text reader (balance tables and the config file); the work is in table_text_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/table_text_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadTableText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
