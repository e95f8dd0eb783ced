#pragma once
// HudAds: the ad calls of the HUD, its dialogs and the upgrade rows' ad offers (rewarded ads,
// the interstitial after an upgrade panel closes, the banner, the analytics events), gathered so
// that the panels and the facilities behind them make them the same way. By default they go to
// the ad component; a stand-in network (tests, tools) may take the rewarded and interstitial
// calls instead.
//
// It decides nothing about when an ad may show: the ad component's policy does.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/data/enums.h"

namespace game::HudAds {

bool IsRewardedAdReady();
// `onRewarded` runs only when the viewer earned the reward.
void ShowRewardedAd(ADTriggerPoint point, std::function<void()> onRewarded);
void TryTriggerInterAd(ADTriggerPoint point);
void ShowBannerAd();
void HideBannerAd();
void SendEvent(std::string_view name, const std::map<std::string, std::string, std::less<>>& params);

// Whatever answers rewarded and interstitial requests in place of the ad component.
struct Network {
  std::function<bool()> isRewardedAdReady;
  std::function<void(ADTriggerPoint, std::function<void()>)> showRewardedAd;
  std::function<void(ADTriggerPoint)> tryTriggerInterAd;
};
// An empty network hands the calls back to the ad component.
void SetNetwork(Network network);

}  // namespace game::HudAds
