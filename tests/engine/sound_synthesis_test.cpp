/*
 * Renders small recipes and judges the result by measuring its samples. Pitch is counted from zero
 * crossings, loudness is read from peaks and brightness from the steps between samples. Helper
 * functions build voices with a nearly flat envelope, so that one property at a time stands out.
 * Note names and the envelope curve, which need no rendering, are tested on their own first. Later
 * tests cover layering, the loudness limit, loops, echoes and the cap on length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "asset_test_folder.h"
#include "engine/audio/envelope_shape.h"
#include "engine/audio/note_pitch.h"
#include "engine/audio/synthesizer.h"

using namespace engine::audio;

namespace {

// A float, so that seconds times rate gives a sample position without casts at each use.
constexpr float kRate = AudioClip::kSampleRate;

// Upward zero crossings per second over [from, to) seconds: the pitch of a periodic wave.
float Pitch(const AudioClip& clip, float from, float to) {
  std::size_t first = static_cast<std::size_t>(from * kRate), last = static_cast<std::size_t>(to * kRate);
  int crossings = 0;
  // A wave that passes zero upwards once per period adds 1 for each period. The range must lie
  // inside the clip, as nothing is checked here. A count can be off by one at the edges, so short
  // ranges measure coarsely: over 0.1 s, one crossing is worth 10 Hz.
  for (std::size_t i = first + 1; i < last; ++i) crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  return crossings / (to - from);
}

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The mean size of one sample's step: high for bright sounds, low for dull ones.
double Brightness(const AudioClip& clip) {
  double sum = 0, level = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i) {
    sum += std::abs(clip.samples[i] - clip.samples[i - 1]);
    level += std::abs(clip.samples[i]);
  }
  // Dividing by the level makes the result independent of loudness. Samples going 1000, -1000,
  // 1000 step by 2000 at a level of 1000 and give 2. A clip of pure zeros would give no number, so
  // the clip must sound.
  return sum / level;
}

SynthVoice Held(Waveform waveform, float frequency, float seconds) {
  SynthVoice voice;
  voice.waveform = waveform;
  voice.frequency = frequency;
  voice.duration = seconds;
  // Full sustain and edges of 10 ms keep almost the whole note at one level. The release comes
  // after the duration, so a note of 1 s renders as 1.01 s.
  voice.envelope = {.attack = 0.01f, .decay = 0.01f, .sustain = 1, .release = 0.01f};
  return voice;
}

SoundRecipe Voices(std::vector<SynthVoice> voices) {
  SoundRecipe recipe;
  recipe.voices = std::move(voices);
  return recipe;
}

SoundRecipe OneVoice(const SynthVoice& voice) { return Voices({voice}); }

TEST(NotePitch, ReadsNotesAsMusiciansWriteThem) {
  struct Case {
    const char* note;
    float hz;
  };
  // Covers sharps, flats, a small letter, a negative octave and one of two digits. The tolerance
  // grows with the pitch, because a fixed one would be too loose for 8 Hz or too tight for 31608
  // Hz.
  for (const Case& c : {Case{"A4", 440}, Case{"C4", 261.626f}, Case{"C#5", 554.365f}, Case{"Bb3", 233.082f},
                        Case{"e6", 1318.51f}, Case{"C-1", 8.176f}, Case{"B10", 31608.5f}}) {
    std::optional<float> pitch = NotePitch(c.note);
    ASSERT_TRUE(pitch) << c.note;
    EXPECT_NEAR(*pitch, c.hz, c.hz * 1e-4f) << c.note;
  }
  // Each of these lacks a letter or an octave, has a letter outside A to G, or carries something
  // after the octave.
  for (const char* bad : {"", "C", "H2", "C#", "C4x", "4", "Cb"}) EXPECT_FALSE(NotePitch(bad)) << bad;
}

TEST(EnvelopeShape, RisesDecaysHoldsAndFallsToSilence) {
  EnvelopeShape env({.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f}, 1.0f);
  struct Case {
    float t, level;
  };
  // The attack ends at 0.1, the decay at 0.3, the hold at 1.0 and the release at 1.4. Halfway
  // through the release the level is 0.125, a quarter of the held 0.5, so the fall is curved; a
  // straight one would give 0.25.
  for (const Case& c : {Case{-0.1f, 0}, Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.3f, 0.5f},
                        Case{0.9f, 0.5f}, Case{1.0f, 0.5f}, Case{1.2f, 0.125f}, Case{1.4f, 0}, Case{5, 0}}) {
    EXPECT_NEAR(env.LevelAt(c.t), c.level, 1e-4f) << "t = " << c.t;
  }
}

TEST(EnvelopeShape, ANoteLetGoDuringItsAttackFallsFromWhereItGot) {
  // Let go after a quarter of the attack, the note has reached 0.25. The release must start from
  // there and not from the sustain level of 1.
  EnvelopeShape env({.attack = 1.0f, .decay = 0.1f, .sustain = 1, .release = 0.2f}, 0.25f);
  EXPECT_NEAR(env.LevelAt(0.2499f), 0.25f, 1e-3f);
  EXPECT_NEAR(env.LevelAt(0.2501f), 0.25f, 1e-3f) << "no jump when the release begins";
  EXPECT_LT(env.LevelAt(0.35f), 0.25f);
}

TEST(Synthesizer, EveryPeriodicWaveformSoundsAtItsFrequency) {
  for (Waveform waveform : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    AudioClip clip = Synthesizer::Render(OneVoice(Held(waveform, 441, 1.0f)), "test");
    EXPECT_NEAR(clip.seconds(), 1.01f, 1e-3f);
    // The window leaves out attack and release. Over 0.8 s one crossing counts for 1.25 Hz, which
    // the tolerance of 3 allows for.
    EXPECT_NEAR(Pitch(clip, 0.1f, 0.9f), 441, 3) << static_cast<int>(waveform);
  }
}

TEST(Synthesizer, APitchSweepGlidesFromItsStartToItsEnd) {
  SynthVoice voice = Held(Waveform::Sine, 200, 1.0f);
  voice.frequencyEnd = 800;
  voice.sweepTime = 0.5f;
  AudioClip clip = Synthesizer::Render(OneVoice(voice), "test");
  // A glide in equal steps of hertz would average 200 + 600 * 0.07 / 0.5 = 284 Hz here. The limit
  // of 260 asks for one that starts more slowly, as equal musical steps do.
  EXPECT_LT(Pitch(clip, 0.02f, 0.12f), 260);
  EXPECT_NEAR(Pitch(clip, 0.6f, 0.95f), 800, 10) << "the glide stops at its end";
}

TEST(Synthesizer, FiltersDullOrBrightenNoise) {
  SynthVoice noise = Held(Waveform::Noise, 0, 0.5f);
  double plain = Brightness(Synthesizer::Render(OneVoice(noise), "test"));
  noise.filter = {.type = FilterType::LowPass, .cutoff = 500};
  double low = Brightness(Synthesizer::Render(OneVoice(noise), "test"));
  noise.filter = {.type = FilterType::HighPass, .cutoff = 8000};
  double high = Brightness(Synthesizer::Render(OneVoice(noise), "test"));
  // A low-pass leaves slow movement with small steps for its level, and a high-pass leaves the
  // fast part with large ones. Both are compared with the same noise unfiltered.
  EXPECT_LT(low, plain * 0.3);
  EXPECT_GT(high, plain * 1.2);
}

TEST(Synthesizer, RendersTheSameEveryTime) {
  // Noise is the waveform where chance could creep in, so equal samples show that the render
  // repeats itself exactly.
  SynthVoice noise = Held(Waveform::Noise, 0, 0.2f);
  EXPECT_EQ(Synthesizer::Render(OneVoice(noise), "a").samples, Synthesizer::Render(OneVoice(noise), "a").samples);
}

TEST(Synthesizer, VoicesLayerAtTheirStartTimes) {
  SynthVoice late = Held(Waveform::Sine, 1000, 0.1f);
  late.start = 0.5f;
  SoundRecipe recipe = Voices({Held(Waveform::Sine, 1000, 0.1f), late});
  AudioClip clip = Synthesizer::Render(recipe, "test");
  // The late voice ends at 0.5 + 0.1 s, plus 0.01 s of release.
  EXPECT_NEAR(clip.seconds(), 0.61f, 1e-3f);
  auto quiet = [&](float from, float to) {
    for (std::size_t i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate); ++i) {
      // Between the notes the samples must be exactly 0, not merely faint.
      if (clip.samples[i] != 0) return false;
    }
    return true;
  };
  EXPECT_TRUE(quiet(0.12f, 0.5f));
  EXPECT_FALSE(quiet(0.5f, 0.55f));
}

TEST(Synthesizer, ALoudRecipeIsTurnedDownBelowFullScaleWithAWarning) {
  arena_test::ErrorCapture quiet;
  int warnings = 0;
  int handle = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    // Adds 1 for a warning that names the recipe, so that other log lines don't count.
    warnings += level == engine::LogLevel::Warning && text.find("'loud'") != std::string_view::npos;
  });
  SynthVoice voice = Held(Waveform::Square, 200, 0.2f);
  voice.gain = 3;
  AudioClip clip = Synthesizer::Render(OneVoice(voice), "loud");
  // The listener holds a reference to `warnings`, so it must be removed before that variable goes
  // out of scope.
  engine::Log::RemoveListener(handle);
  EXPECT_EQ(warnings, 1);
  // One extra step allows for rounding. The next check makes sure the clip was brought down to the
  // limit and not far below it.
  EXPECT_LE(Peak(clip), static_cast<int>(32767 * Synthesizer::kPeakLimit) + 1);
  EXPECT_GT(Peak(clip), 32767 * Synthesizer::kPeakLimit * 0.95f);
}

TEST(Synthesizer, ALoopWrapsWhatRingsPastItsEndRoundToItsStart) {
  // A note held across the loop's end: cut off there, it would click; wrapped, it runs on.
  SynthVoice across = Held(Waveform::Sine, 220, 0.6f);
  // The note runs from 0.7 to 1.3 s and its release to 1.31, so 0.31 s of it lie past the loop's
  // end and belong at the start.
  across.start = 0.7f;
  SoundRecipe recipe = OneVoice(across);
  recipe.loop = true;
  recipe.loopLength = 1.0f;
  AudioClip clip = Synthesizer::Render(recipe, "test");
  ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(kRate));
  EXPECT_TRUE(clip.loops);
  int join = std::abs(clip.samples.back() - clip.samples.front());
  int largestStep = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
  }
  // The first 441 samples are 10 ms, more than two periods at 220 Hz, so they are sure to hold a
  // crest of the wave if the tail is there.
  int opening = *std::max_element(clip.samples.begin(), clip.samples.begin() + 441);
  EXPECT_GT(opening, 5000) << "the note's tail is heard at the start";
  EXPECT_LE(join, largestStep);
}

// The loudest sample within 20 ms after `at` seconds.
int PeakNear(const AudioClip& clip, float at) {
  auto first = clip.samples.begin() + static_cast<std::ptrdiff_t>(at * kRate);
  int peak = 0;
  // Stops at the clip's end, so `at` may lie close to it but not beyond it.
  for (auto it = first; it != first + 882 && it != clip.samples.end(); ++it) peak = std::max(peak, std::abs(int{*it}));
  return peak;
}

TEST(Synthesizer, AnEchoRepeatsTheSoundFainterEachTimeAndThenEnds) {
  // With its release the blip lasts 20 ms, as long as the window of PeakNear, so echoes 0.1 s
  // apart don't overlap.
  SoundRecipe recipe = OneVoice(Held(Waveform::Sine, 1000, 0.01f));
  recipe.echo = {.delay = 0.1f, .feedback = 0.5f, .mix = 0.8f};
  AudioClip clip = Synthesizer::Render(recipe, "test");
  int dry = PeakNear(clip, 0);
  // The first echo has the level of the mix, 0.8, and each later one half of the one before: 0.4,
  // then 0.2.
  EXPECT_NEAR(PeakNear(clip, 0.1f), dry * 0.8f, dry * 0.02f);
  EXPECT_NEAR(PeakNear(clip, 0.2f), dry * 0.4f, dry * 0.02f);
  EXPECT_NEAR(PeakNear(clip, 0.3f), dry * 0.2f, dry * 0.02f);
  EXPECT_GT(clip.seconds(), 0.9f) << "long enough for the echoes to die away";
  EXPECT_LT(clip.seconds(), 1.2f);
  // By the tenth echo, at about 1 s, the level is down to 0.8 / 512, roughly 0.0016 of the dry
  // sound, which is below this limit.
  EXPECT_LE(PeakNear(clip, clip.seconds() - 0.02f), dry / 500);
}

TEST(Synthesizer, ALoopHearsTheEchoesOfTheLoopBefore) {
  SynthVoice blip = Held(Waveform::Sine, 1000, 0.01f);
  blip.start = 0.9f;
  SoundRecipe recipe = OneVoice(blip);
  recipe.loop = true;
  recipe.loopLength = 1.0f;
  recipe.echo = {.delay = 0.3f, .feedback = 0.5f, .mix = 1};
  AudioClip clip = Synthesizer::Render(recipe, "test");
  ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(kRate));
  int dry = PeakNear(clip, 0.9f);
  // The echo falls at 0.9 + 0.3 = 1.2 s, which is 0.2 s into the loop. The next comes at 1.5 s, so
  // at 0.5 s with half the level.
  EXPECT_NEAR(PeakNear(clip, 0.2f), dry, dry * 0.03f) << "the blip's first echo, wrapped round";
  EXPECT_NEAR(PeakNear(clip, 0.5f), dry * 0.5f, dry * 0.03f);
}

TEST(Synthesizer, AnEndlessNoteIsCutRatherThanTakingAllMemory) {
  arena_test::ErrorCapture quiet;
  SynthVoice endless = Held(Waveform::Sine, 440, 1e9f);
  SoundRecipe recipe = OneVoice(endless);
  recipe.voices.push_back(endless);
  // One voice is endless by its duration and this one by its start as well, so a limit on the
  // duration alone would not be enough.
  recipe.voices.back().start = 1e9f;
  EXPECT_LE(Synthesizer::Render(recipe, "endless").seconds(), 120.0f);
}

TEST(Synthesizer, AnEmptyRecipeIsAnEmptyClip) {
  // Without voices there is nothing to give the clip a length, so it has no samples at all.
  EXPECT_TRUE(Synthesizer::Render(SoundRecipe{}, "empty").samples.empty());
}

}  // namespace
