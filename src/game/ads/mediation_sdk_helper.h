#pragma once
// MediationSdkHelper: the ad helper the game uses, on the game's local mediation SDK. The SDK
// starts on a thread of its own and reports there when it is ready, as a store SDK does; the
// helper then requests the bottom banner and becomes ready. The local SDK serves no ads yet:
// it answers not-ready, logs and drops load requests, and reports a show as a failed open, so
// the ad component takes its no-ad paths and nothing is ever granted without an ad.

#include <atomic>
#include <string_view>
#include <thread>

#include "game/ads/ad_sdk_helper.h"

namespace game {

class MediationSdkHelper final : public AdSdkHelper {
 public:
  static constexpr std::string_view kTypeName = "MediationSdkHelper";

  MediationSdkHelper() = default;
  // Waits for the SDK's start-up thread.
  ~MediationSdkHelper() override;
  MediationSdkHelper(const MediationSdkHelper&) = delete;
  MediationSdkHelper& operator=(const MediationSdkHelper&) = delete;

  // Lets the start-up thread finish: its ready report is due at once.
  void Synchronize() override;

  void InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey, std::string bannerAdKey,
               ResultAction sdkInitialized) override;
  void OnSdkInitialized(bool result) override;

  void LoadInterstitialAd() override;
  void LoadRewardedAd() override;
  bool IsInterstitialReady() override { return false; }
  bool IsRewardedAdReady() override { return false; }
  void ShowInterstitialAd() override;
  void ShowRewardedAd() override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  // The local banner draws no background of its own.
  void SetBannerBackgroundColor(const engine::Color&) override {}
  bool UserPrivacyAccepted() override { return true; }

  // The current rewarded ad has paid out; cleared at every rewarded load.
  bool isReceiveReward() const { return isReceiveReward_.load(); }

 private:
  std::atomic<bool> isReceiveReward_{false};
  std::thread sdkThread_;
};

}  // namespace game
