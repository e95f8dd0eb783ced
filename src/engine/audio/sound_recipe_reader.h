#pragma once
// SoundRecipeReader: reads a sound recipe from JSON. An effect lists its voices outright:
//   { "volume": 1, "voices": [ { "wave": "sine", "start": 0, "duration": 0.05,
//       "frequency": "E6", "frequencyEnd": 880, "sweepTime": 0.1, "detune": 8, "gain": 0.2,
//       "attack": 0.002, "decay": 0.2, "sustain": 0, "release": 0.05,
//       "filter": { "type": "lowpass", "cutoff": 3000, "cutoffEnd": 600, "resonance": 0.7 } } ] }
// A piece of music is written in beats, as tracks of notes played on one instrument each:
//   { "loop": true, "tempo": 80, "beats": 32, "echo": { "beats": 0.75, "feedback": 0.3, "mix": 0.2 },
//     "tracks": [ { "instrument": { voice fields },
//       "notes": [ { "beat": 0, "beats": 4, "pitch": "C3 E3 G3", "velocity": 0.8 } ] } ] }
// (an effect's echo gives its "delay" in seconds).
// Frequencies are Hz or note names; a filter without a type is a low-pass; a looping effect gives
// its "length" in seconds. A field of the wrong kind or an unknown name is logged with the
// sound's name and keeps its default; a document that is not a recipe at all is refused. It
// renders nothing.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "engine/audio/sound_recipe.h"

namespace engine::audio {

class SoundRecipeReader {
 public:
  static std::optional<SoundRecipe> Read(const nlohmann::json& document, std::string_view name);
};

}  // namespace engine::audio
