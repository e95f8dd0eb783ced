// libFuzzer's entry into the binary table reader; the work is in table_binary_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/table_binary_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadTableBinary(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
