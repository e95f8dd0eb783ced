/*
 * Drives a local ad network through loads, shows and closes, and checks both the order of the
 * events it reports and the state of its screen. The fixture turns each listener callback into a
 * name in one list; a test moves the network's clock by hand, then takes the list and compares it
 * whole. Screen state is read straight after a call, while the matching events are collected after
 * an Advance, with a step of zero where no time should pass. A last test without the fixture
 * compares two separate networks draw by draw.
 */
#include "game/ads/local_mediation/local_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/log_capture.h"

using game::LocalAdKind;
using game::LocalAdNetwork;
using game::LocalAdNetworkOptions;

namespace {

// A network whose every event is noted by name, with the thread it came on.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::LocalAdNetworkListener l;
    // Builds one callback per event name. The callbacks run off the test's thread, hence the lock
    // around the shared list and flag.
    auto note = [this](const char* name) {
      return [this, name] {
        std::lock_guard lock(mutex);
        events.push_back(name);
        // One callback on the main thread turns this false for the rest of the test; later ones
        // cannot set it back.
        offMainThread = offMainThread && std::this_thread::get_id() != mainThread;
      };
    };
    l.onInitializationCompleted = note("init");
    l.onRewardedVideoAvailable = note("rewarded available");
    l.onRewardedVideoUnavailable = note("rewarded unavailable");
    l.onRewardedVideoOpened = note("rewarded opened");
    l.onRewardedVideoShowFailed = note("rewarded show failed");
    l.onRewardedVideoRewarded = note("rewarded");
    l.onRewardedVideoClosed = note("rewarded closed");
    l.onInterstitialReady = note("interstitial ready");
    l.onInterstitialLoadFailed = note("interstitial load failed");
    l.onInterstitialShowSucceeded = note("interstitial show succeeded");
    l.onInterstitialShowFailed = note("interstitial show failed");
    l.onInterstitialOpened = note("interstitial opened");
    l.onInterstitialClosed = note("interstitial closed");
    network.SetListener(std::move(l));
    network.Init("85460dcd");
    // Delivers the init event without moving the clock, so that the clear below drops it and each
    // test starts from an empty list.
    network.Advance(0);
    events.clear();
  }
  // Frames of 1/60 s for `seconds`.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.45 s gives 27 frames and 0.05 s gives 3, together
    // exactly the 30 frames of half a second. Zero seconds runs no frame at all.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) network.Advance(1.0f / 60);
  }
  // Empties the list as it hands it over, so each check sees just the events since the last one.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }
  // Expects the load's answer to be the sole event, so a test must take earlier events first. A
  // failed ASSERT here leaves this helper, not the calling test.
  void LoadRewarded() {
    network.LoadRewardedVideo();
    Run(0.5f);
    ASSERT_EQ(Take(), std::vector<std::string>{"rewarded available"});
  }

  LogCapture log;
  LocalAdNetworkOptions options;
  // The network gets its options through a callback that reads the field above, which lets a test
  // change them after construction.
  LocalAdNetwork network{[this] { return options; }};
  std::mutex mutex;
  std::vector<std::string> events;
  std::thread::id mainThread = std::this_thread::get_id();
  bool offMainThread = true;
};

TEST_F(LocalAdNetworkTest, ALoadAnswersAfterItsLatencyOnTheNetworksThreadOnlyAsTheClockMoves) {
  options.loadLatency = 0.5f;
  network.LoadInterstitial();
  network.LoadRewardedVideo();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Run(0.45f);
  EXPECT_TRUE(events.empty()) << "wall-clock time moves nothing";
  EXPECT_FALSE(network.IsInterstitialReady());
  Run(0.05f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial ready", "rewarded available"}));
  EXPECT_TRUE(network.IsInterstitialReady());
  EXPECT_TRUE(network.IsRewardedVideoAvailable());
  EXPECT_TRUE(offMainThread);
}

TEST_F(LocalAdNetworkTest, WithoutFillEveryLoadFailsAndNothingCanBeShown) {
  options.fillRate = 0;
  network.LoadInterstitial();
  network.LoadRewardedVideo();
  Run(0.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial load failed", "rewarded unavailable"}));
  network.ShowInterstitial();
  network.ShowRewardedVideo();
  network.Advance(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial show failed", "rewarded show failed"}));
  EXPECT_FALSE(network.Screen().adShown());
}

TEST_F(LocalAdNetworkTest, ARewardedAdWatchedToTheEndPaysThenWaitsForTheCloseButton) {
  LoadRewarded();
  network.ShowRewardedVideo();
  EXPECT_EQ(network.Screen().kind, LocalAdKind::Rewarded);
  EXPECT_FALSE(network.IsRewardedVideoAvailable()) << "showing uses the loaded ad up";
  // 294 frames, 0.1 s short of the five-second countdown: the ad has opened but not yet paid.
  Run(4.9f);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded opened"});
  EXPECT_NEAR(network.Screen().remaining, 0.1f, 1e-3f);
  EXPECT_TRUE(network.Screen().closableEarly);
  Run(0.1f);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded"});
  EXPECT_TRUE(network.Screen().finished);
  Run(10);
  EXPECT_TRUE(network.Screen().adShown()) << "a watched screen stays until the viewer closes it";
  network.PressClose();
  EXPECT_FALSE(network.Screen().adShown());
  // The screen is already gone after the press; the closed event is collected with this zero step.
  network.Advance(0);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded closed"});
}

// The ad's card shows a number of seconds over a bar: both read the same moment the same way,
// the bar full by the seconds gone, never a fifth full while "5 seconds left" still shows.
TEST_F(LocalAdNetworkTest, TheCountdownsNumberAndBarAgreeThroughARewardedAd) {
  LoadRewarded();
  network.ShowRewardedVideo();
  struct Case {
    float watched;
    int seconds;
    float bar;
  };
  // Seconds left round up and the bar follows them: at 1.05 s watched, 3.95 s remain, shown as 4,
  // so the bar is 1 - 4/5 = 0.2. Times are totals and must ascend, since the loop runs just the
  // difference.
  const Case cases[] = {{0, 5, 0}, {0.5f, 5, 0}, {1.05f, 4, 0.2f}, {1.9f, 4, 0.2f}, {4.2f, 1, 0.8f}, {5.1f, 0, 1}};
  float watched = 0;
  for (const Case& c : cases) {
    Run(c.watched - watched);
    watched = c.watched;
    const game::LocalAdScreen screen = network.Screen();
    ASSERT_EQ(screen.countdown, 5);
    EXPECT_EQ(screen.secondsLeft(), c.seconds) << c.watched << " s watched";
    EXPECT_NEAR(screen.progress(), c.bar, 1e-4f) << c.watched << " s watched";
    if (!screen.finished) {
      EXPECT_NEAR(screen.progress(), 1 - screen.secondsLeft() / screen.countdown, 1e-4f);
    }
  }
}

TEST_F(LocalAdNetworkTest, ARewardedAdClosesEarlyOnlyAfterItsEarlyCloseTimeAndPaysNothing) {
  LoadRewarded();
  network.ShowRewardedVideo();
  Run(0.5f);
  // A press at 0.5 s is dropped; the one at 1.0 s closes the ad, and no "rewarded" event comes
  // between opened and closed.
  network.PressClose();
  Run(0.1f);
  EXPECT_TRUE(network.Screen().adShown()) << "too early to close";
  EXPECT_FALSE(network.Screen().closableEarly);
  Run(0.4f);
  network.PressClose();
  network.Advance(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded opened", "rewarded closed"}));
  Run(10);
  EXPECT_TRUE(events.empty()) << "the countdown of a closed ad never ends";
}

TEST_F(LocalAdNetworkTest, AnInterstitialCannotBeClosedBeforeItsCountdownEnds) {
  network.LoadInterstitial();
  Run(0.5f);
  Take();
  network.ShowInterstitial();
  // 2.9 s, then twice 0.05 s, makes 180 frames: the press at 2.9 s does nothing, and the ad is
  // finished at 3 s.
  Run(2.9f);
  network.PressClose();
  Run(0.05f);
  EXPECT_TRUE(network.Screen().adShown());
  EXPECT_FALSE(network.Screen().closable());
  Run(0.05f);
  EXPECT_TRUE(network.Screen().finished);
  network.PressClose();
  network.Advance(0);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"interstitial show succeeded", "interstitial opened", "interstitial closed"}));
}

TEST_F(LocalAdNetworkTest, UnwatchedAdsCloseThemselvesWhenTheirCountdownEnds) {
  options.closesItself = true;
  options.rewardedCountdown = 2;
  LoadRewarded();
  network.ShowRewardedVideo();
  // Reward and close both arrive within the two seconds, with no press, and the reward comes
  // first.
  Run(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded opened", "rewarded", "rewarded closed"}));
  EXPECT_FALSE(network.Screen().adShown());
}

TEST_F(LocalAdNetworkTest, ASecondShowWhileAnAdIsOnScreenFails) {
  network.LoadInterstitial();
  Run(0.5f);
  // Drops the "interstitial ready" event, which would otherwise fail the exact check in
  // LoadRewarded.
  Take();
  LoadRewarded();
  network.ShowRewardedVideo();
  network.ShowInterstitial();
  network.Advance(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded opened", "interstitial show failed"}));
  EXPECT_TRUE(network.IsInterstitialReady()) << "the failed show keeps its ad";
}

TEST_F(LocalAdNetworkTest, TheBannerShowsWhileDisplayedOnceLoaded) {
  // Asking for the banner before it is loaded is remembered: it appears once the load completes,
  // with no second call.
  network.DisplayBanner();
  EXPECT_FALSE(network.Screen().bannerShown);
  network.LoadBanner();
  Run(0.5f);
  EXPECT_TRUE(network.Screen().bannerShown);
  network.HideBanner();
  EXPECT_FALSE(network.Screen().bannerShown);
}

// Fill draws follow a fixed sequence: two networks given the same loads fill the same ones.
TEST(LocalAdNetworkFillTest, PartialFillRepeatsRunAfterRun) {
  auto fills = [] {
    LocalAdNetworkOptions options;
    options.fillRate = 0.5f;
    LocalAdNetwork network([options] { return options; });
    std::vector<bool> filled;
    game::LocalAdNetworkListener listener;
    listener.onInterstitialReady = [&filled] { filled.push_back(true); };
    listener.onInterstitialLoadFailed = [&filled] { filled.push_back(false); };
    network.SetListener(std::move(listener));
    network.Init("key");
    // Each round must leave the screen free for the next. A filled ad is shown, ignores the first
    // press, runs out its countdown in the 3 s step and closes on the second press; an unfilled
    // round has nothing to show. Either way the load adds one entry.
    for (int i = 0; i < 40; ++i) {
      network.LoadInterstitial();
      network.Advance(0.5f);
      network.ShowInterstitial();
      network.Advance(0);
      network.PressClose();
      network.Advance(3);
      network.PressClose();
      network.Advance(0);
    }
    return filled;
  };
  std::vector<bool> first = fills();
  // One answer per load; this also keeps the comparison below from passing on two empty lists.
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(first, fills());
  auto count = std::count(first.begin(), first.end(), true);
  // Around the 20 expected from a half fill rate, 9 to 31 pass, which rules out a network that
  // nearly always fills or fails.
  EXPECT_GT(count, 8);
  EXPECT_LT(count, 32);
}

}  // namespace
