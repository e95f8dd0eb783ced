/*
 * Routes ad calls to a replacement function where one is set and otherwise to GF::AD, deciding
 * anew at each call. The choice is made per function, so a partly filled Network leaves its empty
 * entries to the ad component. Banner calls and events do not consult the replacement.
 */
#include "game/ads/hud_ads.h"

#include "game/ads/ad_component.h"
#include "game/boot/gf.h"

namespace game::HudAds {

namespace {

Network network;

}  // namespace

bool IsRewardedAdReady() {
  if (network.isRewardedAdReady) return network.isRewardedAdReady();
  return GF::AD && GF::AD->IsRewardedAdReady();
}

// With neither a replacement nor an ad component, the callback is dropped without being run.
void ShowRewardedAd(ADTriggerPoint point, std::function<void()> onRewarded) {
  if (network.showRewardedAd) {
    network.showRewardedAd(point, std::move(onRewarded));
  } else if (GF::AD) {
    GF::AD->ShowRewardedAd(point, std::move(onRewarded));
  }
}

void TryTriggerInterAd(ADTriggerPoint point) {
  if (network.tryTriggerInterAd) {
    network.tryTriggerInterAd(point);
  } else if (GF::AD) {
    GF::AD->TryTriggerInterAd(point);
  }
}

void ShowBannerAd() {
  if (GF::AD) GF::AD->ShowBannerAd();
}

void HideBannerAd() {
  if (GF::AD) GF::AD->HideBannerAd();
}

void SendEvent(std::string_view name, const std::map<std::string, std::string, std::less<>>& params) {
  if (GF::AD) GF::AD->SendEvent(name, params);
}

void SetNetwork(Network replacement) { network = std::move(replacement); }

}  // namespace game::HudAds
