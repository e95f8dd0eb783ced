#pragma once
// LocalAdNetwork: the game's own ad network for desktop and headless runs, behind the mediation
// helper. It loads interstitial, rewarded and banner ads after a latency and with a fill rate
// (LocalAdNetworkOptions), answers readiness questions, shows an ad as a full-screen card with a
// countdown and a close button (drawn by AdOverlayView from Screen()), and reports every step
// through its listener from a thread of its own.
//
// Its clock is not the wall clock: it moves only when the main thread calls Advance() with the
// game's unscaled frame time, and Advance() returns once the network's thread has done all the
// work due by then. A run therefore plays the same however fast its frames go, while the
// listener really is called off the main thread. Fill draws come from the network's own
// generator with a fixed seed, so they repeat run after run. It sends nothing anywhere.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/local_mediation/local_ad_network_listener.h"
#include "game/ads/local_mediation/local_ad_network_options.h"
#include "game/ads/local_mediation/local_ad_screen.h"

namespace game {

class LocalAdNetwork {
 public:
  // Asked at every load and show; the defaults when empty.
  using OptionsSource = std::function<LocalAdNetworkOptions()>;

  explicit LocalAdNetwork(OptionsSource options = {});
  // Stops the network's thread; events not yet due are dropped.
  ~LocalAdNetwork();
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // Set before Init; the actions are called on the network's thread.
  void SetListener(LocalAdNetworkListener listener);
  // Logs what the integration consists of, as store SDKs do on request.
  void ValidateIntegration() const;
  // Starts the thread; initialisation completes at the next Advance.
  void Init(std::string appKey);

  // Main thread, once a frame: moves the clock on and waits until everything due has run.
  void Advance(float seconds);

  void LoadInterstitial();
  void LoadRewardedVideo();
  void LoadBanner();
  bool IsInterstitialReady() const;
  bool IsRewardedVideoAvailable() const;
  // A show without a loaded ad, or while another ad is on screen, fails.
  void ShowInterstitial();
  void ShowRewardedVideo();
  // The banner strip shows while displayed and loaded.
  void DisplayBanner();
  void HideBanner();

  // The viewer's close button; ignored while the ad may not be closed yet.
  void PressClose();
  // The viewer tapped the ad's card or the banner strip.
  void PressAd();
  void PressBanner();

  LocalAdScreen Screen() const;

 private:
  struct Job {
    double due;
    std::uint64_t order;
    std::function<void()> run;
  };
  struct Later {
    bool operator()(const Job& a, const Job& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
  };
  enum class Load { None, Loading, Ready };
  struct ShownAd {
    LocalAdKind kind = LocalAdKind::None;
    std::uint64_t id = 0;
    double shownAt = 0;
    float countdown = 0;
    float earlyClose = 0;
    bool finished = false;
    bool closing = false;
    bool closesItself = false;
  };

  void Loop();
  // Under the lock: `run` happens on the network's thread `delay` seconds after `from`.
  void PostLocked(double from, double delay, std::function<void()> run);
  void Post(double delay, std::function<void()> run);
  void Report(const LocalAdNetworkListener::Event LocalAdNetworkListener::*event) const;
  LocalAdNetworkOptions ReadOptions() const;
  void RequestLoad(Load LocalAdNetwork::*state, const char* kind, std::function<void(bool filled)> answer);
  void Show(LocalAdKind kind);
  void FinishCountdown(std::uint64_t id);
  void CloseAd(std::uint64_t id);

  OptionsSource options_;
  LocalAdNetworkListener listener_;
  std::string appKey_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::thread thread_;
  bool stopping_ = false;
  double clock_ = 0;
  // The due time of the job running on the network's thread: what it schedules counts from there.
  double jobTime_ = 0;
  std::uint64_t requested_ = 0;
  std::uint64_t completed_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::priority_queue<Job, std::vector<Job>, Later> jobs_;
  std::minstd_rand fill_{20261218u};

  Load interstitial_ = Load::None;
  Load rewarded_ = Load::None;
  Load banner_ = Load::None;
  bool bannerDisplayed_ = false;
  ShownAd shown_;
  std::uint64_t nextAdId_ = 0;
};

}  // namespace game
