/*
 * Ties the configuration's fields to their names in a single list and fills them from text:
 * Configure builds a reader from the prefix and the lookup, then sends it through Reflect like any
 * other visitor.
 */
#include "game/ads/ad_config.h"

#include "engine/field_visitor.h"

namespace game {

// A field missing from this list keeps its default whatever the lookup holds, since Configure
// reaches the fields only through here.
void AdConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("m_SkipAd", m_SkipAd);
  v.Field("m_ShowLoadingView", m_ShowLoadingView);
  v.Field("m_LoadingTimeout", m_LoadingTimeout);
  v.Field("m_ReloadingAdInterval", m_ReloadingAdInterval);
  v.Field("m_BannerBGColor", m_BannerBGColor);
  v.Field("m_ADHelperTypeName", m_ADHelperTypeName);
  v.Field("interstitialAdInterval", interstitialAdInterval);
  v.Field("m_AttributionKey", m_AttributionKey);
  v.Field("m_AdKey", m_AdKey);
  v.Field("m_SecondAttributionKey", m_SecondAttributionKey);
  v.Field("m_AnalyticsKey", m_AnalyticsKey);
  v.Field("m_InterAdUnitId", m_InterAdUnitId);
  v.Field("m_RewardAdUnitId", m_RewardAdUnitId);
  v.Field("m_BannerAdUnitId", m_BannerAdUnitId);
  v.Field("CrashReportAppId", CrashReportAppId);
  v.Field("applicationVersion", applicationVersion);
  v.Field("applicationIdentifier", applicationIdentifier);
  v.Field("unattended", unattended);
}

void AdConfig::Configure(const TextLookup& lookup) {
  TextFieldReader reader(kPrefix, lookup);
  Reflect(reader);
}

}  // namespace game
