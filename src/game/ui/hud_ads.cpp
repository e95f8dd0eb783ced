/*
 * Passes ad requests on to a replaceable network or to the game's ad component. Rewarded and
 * interstitial calls use the network's function when it is set and the component otherwise, while
 * banners and events go to the component alone. With neither present a request does nothing and no
 * ad counts as ready, so callers must not count on the reward callback being run.
 */
#include "game/ui/hud_ads.h"

#include "engine/log.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/util/enum_names.h"

namespace game::HudAds {

namespace {

// Its functions are tested one by one, so a network that sets just some of them leaves the others
// to the ad component.
Network network;

// An ad component without rewarded or interstitial calls still builds the HUD: the request is
// logged and no reward comes, which every caller already handles.
template <class Ads>
void ShowRewardedOn(Ads& ads, ADTriggerPoint point, std::function<void()> onRewarded) {
  // Decided at compile time for the given Ads type. This has to be a template, because elsewhere
  // the discarded call would still have to compile.
  if constexpr (requires { ads.ShowRewardedAd(point, onRewarded); }) {
    ads.ShowRewardedAd(point, std::move(onRewarded));
  } else {
    engine::Log::Warning("No rewarded ad can be shown for {0}.", engine::EnumName(point));
  }
}

template <class Ads>
void TryInterstitialOn(Ads& ads, ADTriggerPoint point) {
  if constexpr (requires { ads.TryTriggerInterAd(point); }) {
    ads.TryTriggerInterAd(point);
  } else {
    engine::Log::Info("No interstitial can be shown for {0}.", engine::EnumName(point));
  }
}

}  // namespace

bool IsRewardedAdReady() {
  if (network.isRewardedAdReady) return network.isRewardedAdReady();
  return GF::AD && GF::AD->IsRewardedAdReady();
}

void ShowRewardedAd(ADTriggerPoint point, std::function<void()> onRewarded) {
  if (network.showRewardedAd) {
    network.showRewardedAd(point, std::move(onRewarded));
  } else if (GF::AD) {
    ShowRewardedOn(*GF::AD, point, std::move(onRewarded));
  }
}

void TryTriggerInterAd(ADTriggerPoint point) {
  if (network.tryTriggerInterAd) {
    network.tryTriggerInterAd(point);
  } else if (GF::AD) {
    TryInterstitialOn(*GF::AD, point);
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
