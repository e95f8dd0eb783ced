#pragma once
// LocalAdNetworkListener: the events the local ad network reports, one action each, called on
// the network's own thread (as a store SDK calls back on its own). An unset action is skipped.
// The listener decides what an event means to the game; the network attaches no meaning.

#include <functional>

namespace game {

struct LocalAdNetworkListener {
  using Event = std::function<void()>;

  Event onInitializationCompleted;

  Event onRewardedVideoAvailable;
  Event onRewardedVideoUnavailable;
  Event onRewardedVideoOpened;
  Event onRewardedVideoShowFailed;
  // The viewer watched to the end of the countdown.
  Event onRewardedVideoRewarded;
  Event onRewardedVideoClosed;
  Event onRewardedVideoClicked;

  Event onInterstitialReady;
  Event onInterstitialLoadFailed;
  Event onInterstitialShowSucceeded;
  Event onInterstitialShowFailed;
  Event onInterstitialOpened;
  Event onInterstitialClosed;
  Event onInterstitialClicked;

  Event onBannerLoaded;
  Event onBannerLoadFailed;
  Event onBannerClicked;
};

}  // namespace game
