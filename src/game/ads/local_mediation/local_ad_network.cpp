/*
 * Simulates an ad network on a clock that moves only through Advance. Public calls change the
 * state under mutex_ and queue jobs; one thread, started by Init, runs the due jobs and calls the
 * listener, while Advance waits for it. Loading takes an ad from None through Loading to Ready or
 * back to None, showing a full-screen ad uses up its Ready state, and CloseAd clears the screen
 * for the next. Jobs queued before Init stay in the queue until the thread exists.
 */
#include "game/ads/local_mediation/local_ad_network.h"

#include <algorithm>

#include "engine/log.h"

namespace game {

namespace {

// Fill draws in ten-thousandths, so a rate of 1 always fills and 0 never does.
constexpr unsigned kFillSteps = 10000;
// Clock sums of frame steps may land a hair before a due time computed from the same sums.
constexpr double kDueSlack = 1e-9;

}  // namespace

LocalAdNetwork::LocalAdNetwork(OptionsSource options) : options_(std::move(options)) {}

// The flag is set under the lock so that the thread can not miss it between testing its condition
// and falling asleep. Jobs capture this, so the thread has to be joined before the members go;
// jobs not yet due are dropped.
LocalAdNetwork::~LocalAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// The network's thread reads the listener without the lock, so set it before Init starts that
// thread.
void LocalAdNetwork::SetListener(LocalAdNetworkListener listener) { listener_ = std::move(listener); }

void LocalAdNetwork::ValidateIntegration() const {
  engine::Log::Info(
      "Local ad network: integration checked: interstitial, rewarded video and banner ads, shown by "
      "the game's ad overlay.");
}

void LocalAdNetwork::Init(std::string appKey) {
  std::lock_guard lock(mutex_);
  appKey_ = std::move(appKey);
  // A second Init keeps the running thread; it only replaces the key and reports completion again.
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  // A delay of 0 does not mean at once: the job waits for the next Advance, as does everything
  // posted with the current clock.
  PostLocked(clock_, 0, [this] {
    std::string key;
    {
      std::lock_guard inner(mutex_);
      key = appKey_;
    }
    engine::Log::Info("Local ad network: started with app key '{0}'.", key);
    Report(&LocalAdNetworkListener::onInitializationCompleted);
  });
}

void LocalAdNetwork::Advance(float seconds) {
  std::unique_lock lock(mutex_);
  // A negative step counts as zero, so the clock never runs backwards.
  clock_ += std::max(0.0f, seconds);
  if (!thread_.joinable()) return;
  // Nothing due: waking the network's thread would only cost two context switches a frame.
  if (jobs_.empty() || jobs_.top().due > clock_ + kDueSlack) return;
  // Asks for one more round and sleeps until it is done, so the listener has heard everything due
  // by now before the frame goes on. The wait releases the mutex, which the jobs need. Never call
  // Advance from a listener: the network's thread would wait for itself.
  ++requested_;
  wake_.notify_all();
  done_.wait(lock, [this] { return completed_ == requested_; });
}

void LocalAdNetwork::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Compares counters instead of relying on the signal, so a round requested before the thread
    // got here is still noticed.
    wake_.wait(lock, [this] { return stopping_ || completed_ != requested_; });
    if (stopping_) return;
    // Taken before the jobs run, because the lock is released during each of them: a request that
    // arrives meanwhile keeps the counters apart and gets a round of its own.
    std::uint64_t target = requested_;
    // The queue is looked at afresh after each job, so follow-up work that is already due runs in
    // the same round.
    while (!jobs_.empty() && jobs_.top().due <= clock_ + kDueSlack) {
      // Copied and popped before it runs, since the job may push others onto the queue.
      Job job = jobs_.top();
      jobs_.pop();
      jobTime_ = job.due;
      // The listener may ask the network questions: it runs outside the lock.
      lock.unlock();
      job.run();
      lock.lock();
    }
    completed_ = target;
    done_.notify_all();
  }
}

// Needs mutex_ held; Post is the variant that takes it. A negative delay counts as zero, and the
// rising number tells apart jobs due at the same moment.
void LocalAdNetwork::PostLocked(double from, double delay, std::function<void()> run) {
  jobs_.push({from + std::max(0.0, delay), nextOrder_++, std::move(run)});
}

void LocalAdNetwork::Post(double delay, std::function<void()> run) {
  std::lock_guard lock(mutex_);
  // Work scheduled by work counts from its own due time, not from the frame's end.
  double from = std::this_thread::get_id() == thread_.get_id() ? jobTime_ : clock_;
  // If a frame moves the clock from 10.0 to 10.5 and a job due at 10.1 posts another with a delay
  // of 0.2, that one is due at 10.3 and still runs in this round. Counted from the clock it would
  // wait until 10.7.
  PostLocked(from, delay, std::move(run));
}

// Called from jobs on the network's thread with mutex_ released, so a listener may call back into
// the network. Events nobody assigned are skipped.
void LocalAdNetwork::Report(const LocalAdNetworkListener::Event LocalAdNetworkListener::*event) const {
  const auto& action = listener_.*event;
  if (action) action();
}

// Read again for each load and show, so changed settings count from the next one. The callers do
// this before locking, as the source is outside code.
LocalAdNetworkOptions LocalAdNetwork::ReadOptions() const { return options_ ? options_() : LocalAdNetworkOptions{}; }

// The member pointer picks which ad's state to work on, so three kinds share this path. Loading is
// set before the job is posted, which turns away a second request in the meantime; such a request
// gets no answer.
void LocalAdNetwork::RequestLoad(Load LocalAdNetwork::*state, const char* kind,
                                 std::function<void(bool filled)> answer) {
  LocalAdNetworkOptions options = ReadOptions();
  {
    std::lock_guard lock(mutex_);
    if (this->*state != Load::None) {
      engine::Log::Info("Local ad network: a {0} ad is already {1}.", kind,
                        this->*state == Load::Ready ? "loaded" : "loading");
      return;
    }
    this->*state = Load::Loading;
  }
  float fillRate = options.fillRate;
  Post(options.loadLatency, [this, state, fillRate, answer = std::move(answer)] {
    bool filled;
    {
      std::lock_guard lock(mutex_);
      // The draw is 0 to 9999, so a rate of 0.25 fills on draws below 2500.
      filled = static_cast<float>(fill_() % kFillSteps) < fillRate * kFillSteps;
      this->*state = filled ? Load::Ready : Load::None;
    }
    // Runs after the state is stored and the lock released: a listener told that an ad is ready
    // finds it ready when it asks.
    answer(filled);
  });
}

void LocalAdNetwork::LoadInterstitial() {
  RequestLoad(&LocalAdNetwork::interstitial_, "interstitial", [this](bool filled) {
    Report(filled ? &LocalAdNetworkListener::onInterstitialReady : &LocalAdNetworkListener::onInterstitialLoadFailed);
  });
}

void LocalAdNetwork::LoadRewardedVideo() {
  RequestLoad(&LocalAdNetwork::rewarded_, "rewarded", [this](bool filled) {
    Report(filled ? &LocalAdNetworkListener::onRewardedVideoAvailable
                  : &LocalAdNetworkListener::onRewardedVideoUnavailable);
  });
}

void LocalAdNetwork::LoadBanner() {
  RequestLoad(&LocalAdNetwork::banner_, "banner", [this](bool filled) {
    Report(filled ? &LocalAdNetworkListener::onBannerLoaded : &LocalAdNetworkListener::onBannerLoadFailed);
  });
}

bool LocalAdNetwork::IsInterstitialReady() const {
  std::lock_guard lock(mutex_);
  return interstitial_ == Load::Ready;
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const {
  std::lock_guard lock(mutex_);
  return rewarded_ == Load::Ready;
}

void LocalAdNetwork::ShowInterstitial() { Show(LocalAdKind::Interstitial); }

void LocalAdNetwork::ShowRewardedVideo() { Show(LocalAdKind::Rewarded); }

void LocalAdNetwork::Show(LocalAdKind kind) {
  LocalAdNetworkOptions options = ReadOptions();
  bool rewarded = kind == LocalAdKind::Rewarded;
  std::lock_guard lock(mutex_);
  Load& loaded = rewarded ? rewarded_ : interstitial_;
  // One full-screen ad at a time, and one that is closing still counts until CloseAd has run. The
  // refusal goes through the queue like other answers, and an ad that was loaded stays loaded.
  if (loaded != Load::Ready || shown_.kind != LocalAdKind::None) {
    PostLocked(clock_, 0, [this, rewarded] {
      Report(rewarded ? &LocalAdNetworkListener::onRewardedVideoShowFailed
                      : &LocalAdNetworkListener::onInterstitialShowFailed);
    });
    return;
  }
  // Showing uses up the loaded ad, so the next one can be requested while this one is still on
  // screen.
  loaded = Load::None;
  shown_ = ShownAd{};
  shown_.kind = kind;
  // Ties the countdown's job to this ad. If ad 1 is closed at 5 of its 30 seconds and ad 2 opens
  // at 8, the job due at 30 finds id 2 and leaves it alone.
  shown_.id = ++nextAdId_;
  shown_.shownAt = clock_;
  shown_.countdown = std::max(0.0f, rewarded ? options.rewardedCountdown : options.interstitialCountdown);
  shown_.earlyClose = options.rewardedEarlyClose;
  shown_.closesItself = options.closesItself;
  PostLocked(clock_, 0, [this, rewarded] {
    if (rewarded) {
      Report(&LocalAdNetworkListener::onRewardedVideoOpened);
    } else {
      Report(&LocalAdNetworkListener::onInterstitialShowSucceeded);
      Report(&LocalAdNetworkListener::onInterstitialOpened);
    }
  });
  std::uint64_t id = shown_.id;
  PostLocked(clock_, shown_.countdown, [this, id] { FinishCountdown(id); });
}

void LocalAdNetwork::FinishCountdown(std::uint64_t id) {
  LocalAdKind kind;
  bool closesItself;
  {
    std::lock_guard lock(mutex_);
    if (shown_.id != id || shown_.kind == LocalAdKind::None) return;
    shown_.finished = true;
    kind = shown_.kind;
    closesItself = shown_.closesItself;
  }
  // The reward belongs to the end of the countdown, not to closing: a rewarded ad closed early is
  // gone before this point and earns nothing.
  if (kind == LocalAdKind::Rewarded) Report(&LocalAdNetworkListener::onRewardedVideoRewarded);
  if (closesItself) CloseAd(id);
}

void LocalAdNetwork::CloseAd(std::uint64_t id) {
  LocalAdKind kind;
  {
    std::lock_guard lock(mutex_);
    if (shown_.id != id || shown_.kind == LocalAdKind::None) return;
    kind = shown_.kind;
    // Cleared before the report, so the listener may show the next ad straight from its closed
    // event. A second close with the same id stops at the check above.
    shown_ = ShownAd{};
  }
  Report(kind == LocalAdKind::Rewarded ? &LocalAdNetworkListener::onRewardedVideoClosed
                                       : &LocalAdNetworkListener::onInterstitialClosed);
}

void LocalAdNetwork::PressClose() {
  std::lock_guard lock(mutex_);
  if (shown_.kind == LocalAdKind::None || shown_.closing) return;
  double elapsed = clock_ - shown_.shownAt;
  // With an early close of 5 seconds, a rewarded ad shown at clock 100 ignores a press at 103 and
  // accepts one at 105. An interstitial has to finish first.
  bool early = shown_.kind == LocalAdKind::Rewarded && elapsed + kDueSlack >= shown_.earlyClose;
  if (!shown_.finished && !early) return;
  // Screen stops showing the ad from here on, although the closed event waits for the next
  // Advance. Further presses are ignored until then.
  shown_.closing = true;
  std::uint64_t id = shown_.id;
  PostLocked(clock_, 0, [this, id] { CloseAd(id); });
}

void LocalAdNetwork::PressAd() {
  std::lock_guard lock(mutex_);
  if (shown_.kind == LocalAdKind::None || shown_.closing) return;
  bool rewarded = shown_.kind == LocalAdKind::Rewarded;
  // A click leaves the ad open and its countdown running; each press sends its own event.
  PostLocked(clock_, 0, [this, rewarded] {
    Report(rewarded ? &LocalAdNetworkListener::onRewardedVideoClicked : &LocalAdNetworkListener::onInterstitialClicked);
  });
}

void LocalAdNetwork::PressBanner() {
  std::lock_guard lock(mutex_);
  // The same condition as bannerShown in Screen, so only a banner that is on screen can be
  // clicked.
  if (!bannerDisplayed_ || banner_ != Load::Ready) return;
  PostLocked(clock_, 0, [this] { Report(&LocalAdNetworkListener::onBannerClicked); });
}

// Only records the wish: asked for before the load has finished, the banner appears once it fills.
// Hiding keeps it loaded, so it can return without another load.
void LocalAdNetwork::DisplayBanner() {
  std::lock_guard lock(mutex_);
  bannerDisplayed_ = true;
}

void LocalAdNetwork::HideBanner() {
  std::lock_guard lock(mutex_);
  bannerDisplayed_ = false;
}

LocalAdScreen LocalAdNetwork::Screen() const {
  std::lock_guard lock(mutex_);
  LocalAdScreen screen;
  screen.bannerShown = bannerDisplayed_ && banner_ == Load::Ready;
  if (shown_.kind == LocalAdKind::None || shown_.closing) return screen;
  double elapsed = clock_ - shown_.shownAt;
  screen.kind = shown_.kind;
  screen.countdown = shown_.countdown;
  // Held at zero, since a frame's step usually carries the clock a little past the end of the
  // countdown.
  screen.remaining = static_cast<float>(std::max(0.0, shown_.countdown - elapsed));
  screen.finished = shown_.finished;
  // Matches the early test in PressClose, so the screen does not offer an early close that a press
  // would then be refused.
  screen.closableEarly =
      !shown_.finished && shown_.kind == LocalAdKind::Rewarded && elapsed + kDueSlack >= shown_.earlyClose;
  return screen;
}

}  // namespace game
