#pragma once
// AdConfig: the authored configuration of the ad component, with the defaults the component
// gives it. The SDK keys and ad unit ids belong to the deployment, not to the code: they are
// empty here and come from the authored data or, overriding it, from settings values named
// "ADComponent.<field>" ("ADComponent.m_AdKey"), which `--setting` can provide. Keys are passed
// to the SDKs as they are; their shape is the SDKs' business.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {
class FieldVisitor;
}

namespace framework {
class SettingsStore;
}

namespace game {

struct AdConfig {
  static constexpr std::string_view kDeploymentKeyPrefix = "ADComponent.";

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

  void Reflect(engine::FieldVisitor& v);
  // Replaces each key and unit id that the settings store holds a deployment value for.
  void ApplyDeployment(const framework::SettingsStore& settings);
};

}  // namespace game
