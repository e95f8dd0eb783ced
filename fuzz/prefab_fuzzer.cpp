// libFuzzer's entry into the JSON asset and prefab loader; the work is in prefab_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/prefab_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadPrefab(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
