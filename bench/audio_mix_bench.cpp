// Cost of mixing 32 playing voices into one 10 ms buffer, the audio callback's work, and the
// heap allocations that costs (the callback must make none). Also the start-up cost of
// rendering every shipped sound recipe (content from ARENA_ASSETS, or assets/MainGame under the
// folder the program runs in).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "allocation_counter.h"
#include "engine/asset_registry.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_library.h"

namespace {

using namespace engine::audio;

constexpr int kVoices = 32;
constexpr std::size_t kBufferFrames = AudioClip::kSampleRate / 100;

void MixThirtyTwoVoices(benchmark::State& state) {
  AudioClip clip;
  clip.samples.resize(AudioClip::kSampleRate);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<std::int16_t>(i * 37 % 2000);
  AudioMixer mixer;
  mixer.SetGroupGain("Music", 0.5f);
  for (int id = 1; id <= kVoices; ++id) {
    mixer.Play({.id = id, .clip = &clip, .group = id % 2 ? "Sound" : "Music", .volume = 0.5f, .loop = true});
  }
  std::vector<std::int16_t> buffer(kBufferFrames);
  mixer.Mix(buffer);
  long before = bench::allocations;
  for (auto _ : state) {
    mixer.Mix(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["allocations/buffer"] =
      benchmark::Counter(static_cast<double>(bench::allocations - before), benchmark::Counter::kAvgIterations);
  state.counters["voices"] = kVoices;
}
BENCHMARK(MixThirtyTwoVoices)->Unit(benchmark::kMicrosecond);

void RenderEveryShippedSound(benchmark::State& state) {
  engine::AssetRegistry assets;
  if (SoundLibrary(assets).LoadAll() == 0) {
    state.SkipWithError("no sound recipes under the content folder");
    return;
  }
  for (auto _ : state) {
    SoundLibrary library(assets);
    benchmark::DoNotOptimize(library.LoadAll());
  }
}
BENCHMARK(RenderEveryShippedSound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
