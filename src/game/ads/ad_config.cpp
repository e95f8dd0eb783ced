#include "game/ads/ad_config.h"

#include "engine/field_visitor.h"
#include "framework/settings_store.h"

namespace game {

namespace {

// The deployment values, by field name.
template <class Visit>
void ForEachKey(AdConfig& c, Visit visit) {
  visit("m_AttributionKey", c.m_AttributionKey);
  visit("m_AdKey", c.m_AdKey);
  visit("m_SecondAttributionKey", c.m_SecondAttributionKey);
  visit("m_AnalyticsKey", c.m_AnalyticsKey);
  visit("m_InterAdUnitId", c.m_InterAdUnitId);
  visit("m_RewardAdUnitId", c.m_RewardAdUnitId);
  visit("m_BannerAdUnitId", c.m_BannerAdUnitId);
  visit("CrashReportAppId", c.CrashReportAppId);
}

}  // namespace

void AdConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("m_SkipAd", m_SkipAd);
  v.Field("m_ShowLoadingView", m_ShowLoadingView);
  v.Field("m_LoadingTimeout", m_LoadingTimeout);
  v.Field("m_ReloadingAdInterval", m_ReloadingAdInterval);
  v.Field("m_BannerBGColor", m_BannerBGColor);
  v.Field("m_ADHelperTypeName", m_ADHelperTypeName);
  ForEachKey(*this, [&v](std::string_view name, std::string& value) { v.Field(name, value); });
  v.Field("applicationVersion", applicationVersion);
}

void AdConfig::ApplyDeployment(const framework::SettingsStore& settings) {
  ForEachKey(*this, [&settings](std::string_view name, std::string& value) {
    std::string key = std::string(kDeploymentKeyPrefix) + std::string(name);
    if (settings.HasSetting(key)) value = settings.GetString(key);
  });
}

}  // namespace game
