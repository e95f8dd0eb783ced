#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/envelope_shape.h"
#include "engine/audio/oscillator.h"
#include "engine/audio/state_variable_filter.h"
#include "engine/log.h"

namespace engine::audio {

namespace {

constexpr float kRate = AudioClip::kSampleRate;
// No sound of the game comes near this; a recipe that asks for more is a slip that would
// otherwise take all the memory there is.
constexpr float kLongestSound = 120;

std::size_t ToSamples(float seconds) {
  return static_cast<std::size_t>(std::clamp(std::round(seconds * kRate), 0.0f, kLongestSound * kRate));
}

// Exponential glide from `from` to `to` over `span` seconds, so a sweep sounds even to the ear.
float Glide(float from, float to, float t, float span) {
  if (to <= 0 || from <= 0 || span <= 0) return from;
  float x = std::min(t / span, 1.0f);
  return from * std::pow(to / from, x);
}

// Echoes fainter than this are left out of a sound that plays once.
constexpr float kFaintestEcho = 0.001f;

float EchoFeedback(const Echo& echo) { return std::clamp(echo.feedback, 0.0f, 0.9f); }

std::size_t EchoTail(const Echo& echo) {
  if (echo.delay <= 0) return 0;
  float feedback = EchoFeedback(echo);
  int repeats = feedback > 0 ? static_cast<int>(std::ceil(std::log(kFaintestEcho) / std::log(feedback))) : 1;
  return ToSamples(echo.delay) * static_cast<std::size_t>(repeats);
}

std::size_t ClipLength(const SoundRecipe& recipe) {
  if (recipe.loop) return ToSamples(recipe.loopLength);
  std::size_t length = 0;
  for (const SynthVoice& voice : recipe.voices) length = std::max(length, ToSamples(voice.start + voice.length()));
  return length + EchoTail(recipe.echo);
}

// A looping sound's echoes are those of the loop before as well: the echo runs over the loop
// twice and the second time round, with every earlier repeat in it, is kept.
void AddEcho(const Echo& echo, std::vector<float>& mix, bool wrap) {
  std::size_t delay = ToSamples(echo.delay);
  if (delay == 0 || mix.empty()) return;
  std::size_t size = mix.size();
  std::size_t passes = wrap ? 2 : 1;
  float feedback = EchoFeedback(echo);
  std::vector<float> wet(size * passes, 0.0f);
  for (std::size_t m = delay; m < wet.size(); ++m) wet[m] = mix[(m - delay) % size] + feedback * wet[m - delay];
  for (std::size_t n = 0; n < size; ++n) mix[n] += echo.mix * wet[(passes - 1) * size + n];
}

void AddVoice(const SynthVoice& voice, std::uint32_t seed, std::vector<float>& mix, bool wrap) {
  EnvelopeShape envelope(voice.envelope, voice.duration);
  float sweep = voice.sweepTime > 0 ? voice.sweepTime : voice.length();
  float spread = voice.detuneCents != 0 ? std::exp2(voice.detuneCents / 2400.0f) : 1.0f;
  bool pair = voice.detuneCents != 0;
  Oscillator low(voice.waveform, seed), high(voice.waveform, seed * 2654435761u + 1);
  StateVariableFilter filter(voice.filter.type);
  bool cutoffMoves = voice.filter.cutoffEnd > 0 && voice.filter.cutoffEnd != voice.filter.cutoff;
  filter.SetCutoff(voice.filter.cutoff, voice.filter.resonance);
  float gain = pair ? voice.gain * 0.5f : voice.gain;
  bool pitchMoves = voice.frequencyEnd > 0 && voice.frequencyEnd != voice.frequency;
  float frequency = voice.frequency;
  std::size_t at = ToSamples(voice.start);
  if (wrap) at %= mix.size();
  if (at >= mix.size()) return;
  std::size_t count = ToSamples(voice.length());
  for (std::size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kRate;
    if (pitchMoves) frequency = Glide(voice.frequency, voice.frequencyEnd, t, sweep);
    float sample = low.Next(frequency / spread);
    if (pair) sample += high.Next(frequency * spread);
    if (cutoffMoves)
      filter.SetCutoff(Glide(voice.filter.cutoff, voice.filter.cutoffEnd, t, voice.length()), voice.filter.resonance);
    mix[at] += filter.Process(sample) * envelope.LevelAt(t) * gain;
    if (++at == mix.size()) {
      if (!wrap) break;
      at = 0;
    }
  }
}

}  // namespace

AudioClip Synthesizer::Render(const SoundRecipe& recipe, std::string_view name) {
  std::size_t length = ClipLength(recipe);
  if (length >= ToSamples(kLongestSound)) {
    Log::Warning("Sound '{0}' would last longer than {1} s; it is cut there.", name, kLongestSound);
    length = ToSamples(kLongestSound);
  }
  std::vector<float> mix(length, 0.0f);
  AudioClip clip;
  clip.loops = recipe.loop;
  if (mix.empty()) return clip;
  std::uint32_t seed = 1;
  for (const SynthVoice& voice : recipe.voices) AddVoice(voice, seed++, mix, recipe.loop);
  AddEcho(recipe.echo, mix, recipe.loop);

  float peak = 0;
  for (float& sample : mix) {
    sample *= recipe.volume;
    peak = std::max(peak, std::abs(sample));
  }
  float scale = 32767.0f;
  if (peak > kPeakLimit) {
    Log::Warning("Sound '{0}' peaks at {1} of full scale; it is turned down to {2}.", name, peak, kPeakLimit);
    scale *= kPeakLimit / peak;
  }
  clip.samples.reserve(mix.size());
  for (float sample : mix) clip.samples.push_back(static_cast<std::int16_t>(std::lround(sample * scale)));
  return clip;
}

}  // namespace engine::audio
