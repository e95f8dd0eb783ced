#pragma once
// One input to the sound recipe reader, read as the sound library reads a recipe file and, when
// it is a recipe, rendered as the library renders it at the first play. A recipe is content a
// designer edits by hand; no value in it may crash the game or hold it up.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/audio/sound_recipe_reader.h"
#include "engine/audio/synthesizer.h"
#include "fuzz/quiet_log.h"

namespace arena_fuzz {

inline void ReadSoundRecipe(std::string_view text) {
  QuietLog();
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return;
  std::optional<engine::audio::SoundRecipe> recipe = engine::audio::SoundRecipeReader::Read(document, "fuzz");
  if (recipe) engine::audio::Synthesizer::Render(*recipe, "fuzz");
}

}  // namespace arena_fuzz
