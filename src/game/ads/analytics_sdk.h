#pragma once
// AnalyticsSdk: the outside analytics service the ad component reports every event to. Events
// are a name and text parameters; the SDK records them with their time. Events sent before
// Build() are kept too, since the game reports its launch before the SDK is configured.

#include <map>
#include <string>
#include <string_view>

namespace game {

using AnalyticsParams = std::map<std::string, std::string, std::less<>>;

// How the ad component configures the SDK at start.
struct AnalyticsOptions {
  bool crashReporting = true;
  std::string logLevel = "verbose";
  bool messaging = true;
  std::string performanceMetrics = "all";
  std::string appVersion;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Build(const AnalyticsOptions& options, std::string_view key) = 0;
  virtual void LogEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

}  // namespace game
