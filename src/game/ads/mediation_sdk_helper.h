#pragma once
// MediationSdkHelper: the ad helper the game uses, on the game's local ad network
// (LocalAdNetwork). It maps the adapter's operations onto the network's calls and the network's
// events onto the adapter's result actions, which therefore come from the network's thread.
// Once the network reports itself initialised the helper requests the bottom banner and
// becomes ready. It reads the network's settings from `configuration` ("AdNetwork.<field>")
// and makes a watched-by-nobody network close its ads by itself when `unattended`. What to
// load or show when is the ad component's business.

#include <atomic>
#include <memory>
#include <string_view>

#include "game/ads/ad_sdk_helper.h"
#include "game/ads/local_mediation/local_ad_network.h"

namespace game {

class MediationSdkHelper final : public AdSdkHelper {
 public:
  static constexpr std::string_view kTypeName = "MediationSdkHelper";

  MediationSdkHelper();

  // Moves the network's clock on by the frame's unscaled time and waits for its due work.
  void Synchronize(float unscaledDeltaTime) override;

  void InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey, std::string bannerAdKey,
               ResultAction sdkInitialized) override;
  void OnSdkInitialized(bool result) override;

  void LoadInterstitialAd() override;
  void LoadRewardedAd() override;
  bool IsInterstitialReady() override { return network_->IsInterstitialReady(); }
  bool IsRewardedAdReady() override { return network_->IsRewardedVideoAvailable(); }
  void ShowInterstitialAd() override { network_->ShowInterstitial(); }
  void ShowRewardedAd() override { network_->ShowRewardedVideo(); }
  void ShowBannerAd() override { network_->DisplayBanner(); }
  void HideBannerAd() override { network_->HideBanner(); }
  // The local banner draws its own strip.
  void SetBannerBackgroundColor(const engine::Color&) override {}
  bool UserPrivacyAccepted() override { return true; }

  // The current rewarded ad has paid out; cleared at every rewarded load.
  bool isReceiveReward() const { return isReceiveReward_.load(); }
  // Shared with the overlay that draws the network's ads; it outlives neither.
  const std::shared_ptr<LocalAdNetwork>& network() const { return network_; }

 private:
  LocalAdNetworkOptions ReadOptions() const;
  void ListenToNetwork();

  std::atomic<bool> isReceiveReward_{false};
  std::shared_ptr<LocalAdNetwork> network_;
};

}  // namespace game
