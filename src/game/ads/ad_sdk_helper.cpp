/*
 * Holds the shared start-up state of an ad SDK helper: InitSdk clears readiness and stores the
 * callback and keys, and OnSdkInitialized records readiness before it reports, so the callback's
 * side sees the new state.
 */
#include "game/ads/ad_sdk_helper.h"

namespace game {

void AdSdkHelper::InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey, std::string bannerAdKey,
                          ResultAction sdkInitialized) {
  sdkIsReady_ = false;
  mOnSdkInitialized = std::move(sdkInitialized);
  sdkKey_ = std::move(key);
  sdkInterAdKey_ = std::move(interAdKey);
  sdkRewardAdKey_ = std::move(rewardAdKey);
  sdkBannerAdKey_ = std::move(bannerAdKey);
}

void AdSdkHelper::OnSdkInitialized(bool result) {
  sdkIsReady_ = result;
  Report(mOnSdkInitialized, true);
}

}  // namespace game
