// libFuzzer's entry into the sound recipe reader; the work is in sound_recipe_entry.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/sound_recipe_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arena_fuzz::ReadSoundRecipe(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
