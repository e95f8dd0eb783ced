/*
 * Answers each SDK call with a log line and finishes it on the spot, with no thread or delay. The
 * crash-report and social classes also set the flag their IsInitialized returns; the two
 * attribution classes keep no state.
 */
#include "game/ads/logging_sdks.h"

#include "engine/log.h"

namespace game {

void LoggingCrashReportSdk::Start(std::string_view appId) {
  initialized_ = true;
  engine::Log::Info("Crash reporting: started for app id '{0}'.", appId);
}

void LoggingSocialSdk::Init(std::function<void()> onInitialized) {
  initialized_ = true;
  engine::Log::Info("Social SDK: initialised.");
  // The flag is already set, so a callback that asks IsInitialized gets true. An empty function is
  // skipped, because calling one would throw.
  if (onInitialized) onInitialized();
}

void LoggingSocialSdk::ActivateApp() { engine::Log::Info("Social SDK: app activated."); }

void LoggingSocialSdk::SetAdvertiserIdCollectionEnabled(bool enabled) {
  engine::Log::Info("Social SDK: advertiser id collection {0}.", enabled ? "on" : "off");
}

void LoggingSocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
  engine::Log::Info("Social SDK: automatic app events {0}.", enabled ? "on" : "off");
}

void LoggingAttributionSdk::Connect(std::string_view key, std::string_view storeType) {
  engine::Log::Info("Attribution: connected with key '{0}', store '{1}'.", key, storeType);
}

void LoggingInstallAttributionSdk::Init(std::string_view key, bool debug, InstallAttributionListener) {
  engine::Log::Info("Install attribution: initialised with key '{0}', debug {1}.", key, debug ? "on" : "off");
}

void LoggingInstallAttributionSdk::Start() { engine::Log::Info("Install attribution: started."); }

}  // namespace game
