// libFuzzer's entry into the localisation dictionary reader; the work is in dictionary_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/dictionary_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadDictionary(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
