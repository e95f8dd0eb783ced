/*
 * Fills the bundle with one desktop SDK per slot, each owned by its unique_ptr; the folder and
 * clock go to the event log alone, and constructing it touches no file yet.
 */
#include "game/ads/ad_services.h"

#include "game/ads/analytics_event_log.h"
#include "game/ads/logging_sdks.h"

namespace game {

AdServices AdServices::Local(const std::filesystem::path& eventLogFolder, GameClock clock) {
  AdServices services;
  services.crashReport = std::make_unique<LoggingCrashReportSdk>();
  services.social = std::make_unique<LoggingSocialSdk>();
  services.attribution = std::make_unique<LoggingAttributionSdk>();
  services.installAttribution = std::make_unique<LoggingInstallAttributionSdk>();
  services.analytics = std::make_unique<AnalyticsEventLog>(eventLogFolder, std::move(clock));
  return services;
}

}  // namespace game
