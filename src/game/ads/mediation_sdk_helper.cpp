#include "game/ads/mediation_sdk_helper.h"

#include "engine/log.h"

namespace game {

MediationSdkHelper::~MediationSdkHelper() {
  if (sdkThread_.joinable()) sdkThread_.join();
}

void MediationSdkHelper::InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey,
                                 std::string bannerAdKey, ResultAction sdkInitialized) {
  if (sdkThread_.joinable()) sdkThread_.join();
  AdSdkHelper::InitSdk(std::move(key), std::move(interAdKey), std::move(rewardAdKey), std::move(bannerAdKey),
                       std::move(sdkInitialized));
  isReceiveReward_ = false;
  engine::Log::Info("Mediation SDK: integration checked, local ad network.");
  sdkThread_ = std::thread([this] {
    engine::Log::Info("Mediation SDK: started with app key '{0}'.", SdkKey());
    OnSdkInitialized(true);
  });
}

void MediationSdkHelper::Synchronize() {
  if (sdkThread_.joinable()) sdkThread_.join();
}

void MediationSdkHelper::OnSdkInitialized(bool result) {
  engine::Log::Info("Mediation SDK: banner requested, standard size, bottom of the screen.");
  AdSdkHelper::OnSdkInitialized(result);
}

void MediationSdkHelper::LoadInterstitialAd() {
  engine::Log::Info("Mediation SDK: no interstitial ad to load for unit '{0}'.", SdkInterAdKey());
}

void MediationSdkHelper::LoadRewardedAd() {
  isReceiveReward_ = false;
  engine::Log::Info("Mediation SDK: no rewarded ad to load for unit '{0}'.", SdkRewardAdKey());
}

void MediationSdkHelper::ShowInterstitialAd() { Report(mInterstitialAdOpenEvent, false); }

void MediationSdkHelper::ShowRewardedAd() { Report(mRewardedAdOpenEvent, false); }

void MediationSdkHelper::ShowBannerAd() { engine::Log::Info("Mediation SDK: no banner to display."); }

void MediationSdkHelper::HideBannerAd() { engine::Log::Info("Mediation SDK: banner hidden."); }

}  // namespace game
