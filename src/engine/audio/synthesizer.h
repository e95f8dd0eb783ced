#pragma once
// Synthesizer: renders a SoundRecipe into an AudioClip. Each voice is rendered on its own and
// added in; a looping recipe wraps every voice's tail round to the start, so the clip loops
// without a seam. A sound that would reach full scale is turned down to stay clear of it (one
// warning), so a designer's slip never clips. It renders once; caching is SoundLibrary's.

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine::audio {

class Synthesizer {
 public:
  // The loudest a rendered sample may be, as a share of full scale.
  static constexpr float kPeakLimit = 0.9f;

  // `name` only labels the warning.
  static AudioClip Render(const SoundRecipe& recipe, std::string_view name);
};

}  // namespace engine::audio
