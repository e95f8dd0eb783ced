// The local ad network's share of a frame: the main thread hands the frame's time to the
// network's thread and waits for it, every frame, ads or not. An idle frame is the price of the
// determinism; a busy pair of frames loads an interstitial, then shows it and sees it close, so
// the listener runs too.

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "game/ads/local_mediation/local_ad_network.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_IdleFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  game::LocalAdNetwork network;
  network.Init("bench");
  for (auto _ : state) network.Advance(kFrame);
}
BENCHMARK(BM_IdleFrame);

void BM_LoadShowAndCloseAnInterstitial(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  game::LocalAdNetworkOptions options;
  options.loadLatency = 0;
  options.interstitialCountdown = 0;
  options.closesItself = true;
  game::LocalAdNetwork network([options] { return options; });
  int closed = 0;
  game::LocalAdNetworkListener listener;
  listener.onInterstitialClosed = [&closed] { ++closed; };
  network.SetListener(std::move(listener));
  network.Init("bench");
  network.Advance(0);
  for (auto _ : state) {
    network.LoadInterstitial();
    network.Advance(kFrame);
    network.ShowInterstitial();
    network.Advance(kFrame);
  }
  benchmark::DoNotOptimize(closed);
}
BENCHMARK(BM_LoadShowAndCloseAnInterstitial);

}  // namespace

BENCHMARK_MAIN();
