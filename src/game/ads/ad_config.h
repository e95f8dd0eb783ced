#pragma once
// AdConfig: the configuration of the ad component, with the defaults the component gives it.
// Every field can be configured by name: a config row or, overriding it, a settings value named
// "ADComponent.<field>" ("ADComponent.m_SkipAd", which `--setting` can provide). The component
// reads them again each time it decides about an ad, since the config file loads after it
// starts. The SDK keys and ad unit ids belong to the deployment, not to the code: they are empty
// here. Keys are passed to the SDKs as they are; their shape is the SDKs' business.

#include <string>
#include <string_view>

#include "engine/math.h"
#include "game/ads/text_field_reader.h"

namespace engine {
class FieldVisitor;
}

namespace game {

struct AdConfig {
  static constexpr std::string_view kPrefix = "ADComponent.";

  // Debug switch: no ad is shown and every request completes at once as if watched.
  bool m_SkipAd = false;
  // While a rewarded ad is not ready, wait behind the loading view instead of a toast.
  bool m_ShowLoadingView = false;
  float m_LoadingTimeout = 5;
  // Seconds before a failed ad load is tried again.
  float m_ReloadingAdInterval = 10;
  engine::Color m_BannerBGColor = engine::Color::White();
  // The helper made at start when none is given.
  std::string m_ADHelperTypeName = "MediationSdkHelper";
  // Game seconds between two interstitials.
  float interstitialAdInterval = 90;

  std::string m_AttributionKey;
  std::string m_AdKey;
  std::string m_SecondAttributionKey;
  std::string m_AnalyticsKey;
  std::string m_InterAdUnitId;
  std::string m_RewardAdUnitId;
  std::string m_BannerAdUnitId;
  std::string CrashReportAppId;

  // Reported with analytics; the root sets it from the build.
  std::string applicationVersion;
  // The store's name of the game, for its store page.
  std::string applicationIdentifier = "com.arenaidle.game";
  // Nobody watches the screen (headless runs): ads end by themselves after their countdown.
  bool unattended = false;

  void Reflect(engine::FieldVisitor& v);
  // Replaces each field that `lookup` holds a "ADComponent.<field>" value for.
  void Configure(const TextLookup& lookup);
};

}  // namespace game
