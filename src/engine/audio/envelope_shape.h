#pragma once
// EnvelopeShape: the level of an ADSR envelope at a moment of a voice held for a given time.
// The decay and the release bend like a struck object's (quadratic), and the release ends at
// zero with a flat slope, so no voice ever ends in a click. It knows nothing of samples.

#include "engine/audio/sound_recipe.h"

namespace engine::audio {

class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& envelope, float held);

  // `t` in seconds from the voice's start; 0 before it and after its release.
  float LevelAt(float t) const;

 private:
  float HeldLevel(float t) const;

  Envelope envelope_;
  float held_;
  float releaseFrom_;
};

}  // namespace engine::audio
