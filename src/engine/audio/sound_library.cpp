/*
 * Maps a sound address to a recipe address, renders the recipe on first request and answers later
 * requests from one map. Failures are stored as null entries, so a bad sound is tried and reported
 * once. LoadAll fills the same map ahead of time by walking the recipe folder.
 */
#include "engine/audio/sound_library.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/asset_registry.h"
#include "engine/audio/sound_recipe_reader.h"
#include "engine/audio/synthesizer.h"
#include "engine/log.h"

namespace engine::audio {

std::string SoundLibrary::RecipeAddress(std::string_view soundAddress) {
  if (!soundAddress.starts_with(kSoundFolder)) return {};
  std::string_view name = soundAddress.substr(kSoundFolder.size());
  std::size_t slash = name.rfind('/');
  std::size_t dot = name.rfind('.');
  // Only a dot after the last slash starts an extension, so "v1.2/click" keeps its full name.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) name = name.substr(0, dot);
  if (name.empty()) return {};
  return std::string(kRecipeFolder) + std::string(name) + ".json";
}

const AudioClip* SoundLibrary::Load(std::string_view soundAddress) {
  std::string recipe = RecipeAddress(soundAddress);
  if (recipe.empty()) {
    std::string key(soundAddress);
    // There is no recipe address to use as key here, so the sound address serves; emplace reports
    // true only the first time, which limits the warning to one.
    if (clips_.emplace(key, nullptr).second) {
      Log::Warning("Sound '{0}' is not in the sound folder '{1}'; it stays silent.", soundAddress, kSoundFolder);
    }
    return nullptr;
  }
  if (auto it = clips_.find(recipe); it != clips_.end()) return it->second.get();
  if (!assets_.Exists(recipe)) {
    Log::Warning("Sound '{0}' has no recipe '{1}'; it stays silent.", soundAddress, recipe);
    clips_.emplace(recipe, nullptr);
    return nullptr;
  }
  return Render(recipe);
}

const AudioClip* SoundLibrary::Render(const std::string& recipeAddress) {
  std::unique_ptr<const AudioClip> clip;
  if (std::shared_ptr<const nlohmann::json> document = assets_.LoadJson(recipeAddress)) {
    if (std::optional<SoundRecipe> recipe = SoundRecipeReader::Read(*document, recipeAddress)) {
      clip = std::make_unique<const AudioClip>(Synthesizer::Render(*recipe, recipeAddress));
    }
  }
  const AudioClip* out = clip.get();
  // Assigning replaces an existing clip and would leave pointers to it dangling, so both callers
  // look in the map first. The pointer taken above stays valid because the map owns the clip
  // through a unique_ptr and rehashing does not move it.
  clips_[recipeAddress] = std::move(clip);
  return out;
}

int SoundLibrary::LoadAll() {
  std::optional<std::filesystem::path> folder = assets_.Resolve(kRecipeFolder);
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) {
    Log::Warning("No sound recipes: the folder '{0}' is missing.", kRecipeFolder);
    return 0;
  }
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // generic_string uses forward slashes on every platform, so the key matches the one
    // RecipeAddress builds.
    std::string relative = entry.path().lexically_relative(*folder).generic_string();
    std::string address = std::string(kRecipeFolder) + relative;
    if (!clips_.contains(address)) Render(address);
    // Counts recipes already rendered and those that failed as well.
    ++count;
  }
  return count;
}

}  // namespace engine::audio
