#pragma once
// AdSdkHelper: the adapter between the ad component and an ad mediation SDK. The component
// assigns the result actions, then calls InitSdk; the SDK answers through OnSdkInitialized and
// the result actions, possibly on its own thread, so whoever assigns an action must be ready
// to be called from there (the ad component queues everything for the main thread). A result
// is sent only when its action is assigned. The adapter holds no ad policy: when to load, show
// or retry is the ad component's.

#include <atomic>
#include <functional>
#include <string>

#include "engine/math.h"
#include "game/ads/text_field_reader.h"

namespace game {

class AdSdkHelper {
 public:
  using ResultAction = std::function<void(bool)>;

  virtual ~AdSdkHelper() = default;

  ResultAction mInterstitialAdLoadedEvent;
  ResultAction mRewardedAdLoadedEvent;
  ResultAction mInterstitialAdClosedEvent;
  // The value says whether the viewer earned the reward.
  ResultAction mRewardedAdClosedEvent;
  // Shown (true) or failed to show (false).
  ResultAction mInterstitialAdOpenEvent;
  ResultAction mRewardedAdOpenEvent;
  ResultAction mBannerAdLoadedEvent;
  ResultAction mBannerAdOpenEvent;
  ResultAction mBannerAdCloseEvent;
  // The completion given to InitSdk.
  ResultAction mOnSdkInitialized;

  // Where an SDK with settings of its own reads them (the ad component's configuration); set
  // before InitSdk.
  TextLookup configuration;
  // Nobody watches the screen (headless runs): an SDK that can, ends its ads by itself.
  bool unattended = false;

  // Initialisation finished; safe to read from any thread.
  bool SdkIsReady() const { return sdkIsReady_.load(); }
  const std::string& SdkKey() const { return sdkKey_; }
  const std::string& SdkInterAdKey() const { return sdkInterAdKey_; }
  const std::string& SdkRewardAdKey() const { return sdkRewardAdKey_; }
  const std::string& SdkBannerAdKey() const { return sdkBannerAdKey_; }

  // Not ready until the SDK answers; keeps the app key, the unit ids and the completion.
  virtual void InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey, std::string bannerAdKey,
                       ResultAction sdkInitialized);
  // Ready as the SDK says; the completion hears true either way, as callers only wait for the
  // answer and test SdkIsReady themselves.
  virtual void OnSdkInitialized(bool result);
  // Called on the main thread once a frame with the frame's unscaled time, before the ad
  // component runs what the SDK queued: lets an SDK whose work runs on its own thread finish
  // what is due by now, so that a run plays the same however fast its frames go.
  virtual void Synchronize(float /*unscaledDeltaTime*/) {}

  virtual void LoadInterstitialAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  virtual void SetBannerBackgroundColor(const engine::Color& color) = 0;
  virtual bool UserPrivacyAccepted() = 0;

 protected:
  static void Report(const ResultAction& action, bool value) {
    if (action) action(value);
  }

 private:
  std::atomic<bool> sdkIsReady_{false};
  std::string sdkKey_;
  std::string sdkInterAdKey_;
  std::string sdkRewardAdKey_;
  std::string sdkBannerAdKey_;
};

}  // namespace game
