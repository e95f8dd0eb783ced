#pragma once
// AdServices: the outside SDKs the ad component starts, in one bundle it takes over. Local()
// gives the desktop stand-ins: the SQLite analytics event log and the logging SDKs. A platform
// or a test replaces any of them; the component treats a missing one as not there (never
// initialised, events dropped).

#include <filesystem>
#include <memory>

#include "game/ads/analytics_sdk.h"
#include "game/ads/outside_sdks.h"
#include "game/util/game_clock.h"

namespace game {

struct AdServices {
  std::unique_ptr<CrashReportSdk> crashReport;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<InstallAttributionSdk> installAttribution;
  std::unique_ptr<AnalyticsSdk> analytics;

  // Analytics events go to "analytics.db" in `eventLogFolder`, stamped by `clock`.
  static AdServices Local(const std::filesystem::path& eventLogFolder, GameClock clock = GameClock());
};

}  // namespace game
