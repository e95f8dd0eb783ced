#pragma once
// SoundRecipe: the numbers a sound is synthesised from. A sound is a set of voices placed in
// time; each voice is one oscillator (or a detuned pair) shaped by an ADSR envelope, with an
// optional pitch sweep and an optional resonant filter whose cutoff may sweep too; the whole
// may echo. It holds data only: SoundRecipeReader fills it from JSON and the Synthesizer renders it.

#include <vector>

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

// Attack, decay and release in seconds; sustain is the level (0 … 1) held until the voice's
// duration ends and the release begins.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;
};

struct FilterSettings {
  FilterType type = FilterType::None;
  float cutoff = 2000;
  // Where the cutoff ends up at the end of the voice; 0 keeps it still.
  float cutoffEnd = 0;
  float resonance = 0.707f;
};

struct SynthVoice {
  Waveform waveform = Waveform::Sine;
  // Seconds from the start of the sound.
  float start = 0;
  // Seconds the note is held before its release.
  float duration = 0.1f;
  float frequency = 440;
  // Where the pitch glides to; 0 keeps it still.
  float frequencyEnd = 0;
  // Seconds the glide takes; 0 spreads it over the whole voice.
  float sweepTime = 0;
  // A second oscillator this many cents above (and the first as far below) widens the voice.
  float detuneCents = 0;
  float gain = 0.3f;
  Envelope envelope;
  FilterSettings filter;

  float length() const { return duration + envelope.release; }
};

// Repeats of the whole sound, each `delay` seconds after the last and `feedback` times as loud,
// added in at `mix`: the room a dry synthesiser lacks.
struct Echo {
  // 0: no echo.
  float delay = 0;
  float feedback = 0.3f;
  float mix = 0.25f;
};

struct SoundRecipe {
  std::vector<SynthVoice> voices;
  float volume = 1;
  Echo echo;
  // A looping sound is exactly loopLength seconds long; what rings past its end is heard again
  // at its start, so the loop has no seam.
  bool loop = false;
  float loopLength = 0;
};

}  // namespace engine::audio
