/*
 * Connects the ad helper interface to the local network: frame time goes in through Synchronize,
 * and the answers come back through listener functions that turn them into Report calls with a
 * success flag. InitSdk has to run before any load, since it installs that listener. The reward
 * flag ties a rewarded ad's steps together: a load clears it, the reward event sets it and the
 * close event reports it.
 */
#include "game/ads/mediation_sdk_helper.h"

#include "engine/log.h"

namespace game {

// The network gets a function instead of a copy of the options, so each read sees the current
// configuration. It captures this and may run only while the helper exists.
MediationSdkHelper::MediationSdkHelper()
    : network_(std::make_shared<LocalAdNetwork>([this] { return ReadOptions(); })) {}

LocalAdNetworkOptions MediationSdkHelper::ReadOptions() const {
  LocalAdNetworkOptions options;
  // Set before the reader runs, so a configured "AdNetwork.closesItself" overrides unattended.
  options.closesItself = unattended;
  TextFieldReader reader(LocalAdNetworkOptions::kPrefix, configuration);
  options.Reflect(reader);
  return options;
}

void MediationSdkHelper::Synchronize(float unscaledDeltaTime) { network_->Advance(unscaledDeltaTime); }

void MediationSdkHelper::InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey,
                                 std::string bannerAdKey, ResultAction sdkInitialized) {
  // The key is moved away here, which is why Init below takes it from SdkKey().
  AdSdkHelper::InitSdk(std::move(key), std::move(interAdKey), std::move(rewardAdKey), std::move(bannerAdKey),
                       std::move(sdkInitialized));
  isReceiveReward_ = false;
  network_->ValidateIntegration();
  // Must precede Init, or the completion event could find no listener.
  ListenToNetwork();
  network_->Init(SdkKey());
}

void MediationSdkHelper::OnSdkInitialized(bool result) {
  engine::Log::Info("Mediation SDK: banner requested for unit '{0}', standard size, bottom of the screen.",
                    SdkBannerAdKey());
  network_->LoadBanner();
  AdSdkHelper::OnSdkInitialized(result);
}

// Between frames the network's thread is idle, so the listener can be replaced here.
void MediationSdkHelper::ListenToNetwork() {
  LocalAdNetworkListener l;
  l.onInitializationCompleted = [this] { OnSdkInitialized(true); };
  l.onRewardedVideoOpened = [this] { Report(mRewardedAdOpenEvent, true); };
  l.onRewardedVideoShowFailed = [this] { Report(mRewardedAdOpenEvent, false); };
  l.onRewardedVideoAvailable = [this] { Report(mRewardedAdLoadedEvent, true); };
  l.onRewardedVideoUnavailable = [this] { Report(mRewardedAdLoadedEvent, false); };
  l.onRewardedVideoRewarded = [this] { isReceiveReward_ = true; };
  // Reports true if the reward event came before the close, false for an ad closed early.
  l.onRewardedVideoClosed = [this] { Report(mRewardedAdClosedEvent, isReceiveReward_.load()); };
  l.onInterstitialReady = [this] { Report(mInterstitialAdLoadedEvent, true); };
  l.onInterstitialLoadFailed = [this] { Report(mInterstitialAdLoadedEvent, false); };
  l.onInterstitialShowSucceeded = [this] { Report(mInterstitialAdOpenEvent, true); };
  l.onInterstitialShowFailed = [this] { Report(mInterstitialAdOpenEvent, false); };
  l.onInterstitialClosed = [this] { Report(mInterstitialAdClosedEvent, true); };
  l.onBannerLoaded = [this] { Report(mBannerAdLoadedEvent, true); };
  l.onBannerLoadFailed = [this] { Report(mBannerAdLoadedEvent, false); };
  l.onBannerClicked = [this] { Report(mBannerAdOpenEvent, true); };
  network_->SetListener(std::move(l));
}

void MediationSdkHelper::LoadInterstitialAd() { network_->LoadInterstitial(); }

void MediationSdkHelper::LoadRewardedAd() {
  // Cleared before the request, so an earlier ad's reward cannot count for the next one.
  isReceiveReward_ = false;
  network_->LoadRewardedVideo();
}

}  // namespace game
