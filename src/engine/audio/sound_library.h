#pragma once
// SoundLibrary: the game's sounds by address. The game asks for "Assets/MainGame/Audio/
// ui_click.wav"; the library renders the recipe "Assets/MainGame/Sound/ui_click.json" (same
// name and sub-folders, the recipe's extension in place of the sound's) once and keeps the
// clip. An address without a recipe is one warning and silence from then on. It plays nothing;
// clips stay alive as long as the library, which is what lets a mixer hold plain pointers.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace engine {
class AssetRegistry;
}

namespace engine::audio {

class SoundLibrary {
 public:
  static constexpr std::string_view kSoundFolder = "Assets/MainGame/Audio/";
  static constexpr std::string_view kRecipeFolder = "Assets/MainGame/Sound/";

  explicit SoundLibrary(AssetRegistry& assets) : assets_(assets) {}

  // Null for a sound without a usable recipe.
  const AudioClip* Load(std::string_view soundAddress);
  // Renders every recipe in the recipe folder, so no sound waits for its first play. Returns
  // how many there were.
  int LoadAll();

  // The recipe behind a sound address; empty for an address outside the sound folder.
  static std::string RecipeAddress(std::string_view soundAddress);

 private:
  const AudioClip* Render(const std::string& recipeAddress);

  AssetRegistry& assets_;
  // By recipe address; a null entry remembers a recipe that is missing or broken.
  std::unordered_map<std::string, std::unique_ptr<const AudioClip>> clips_;
};

}  // namespace engine::audio
