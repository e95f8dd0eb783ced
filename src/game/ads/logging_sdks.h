#pragma once
// The local stand-ins of the outside SDKs for desktop and headless runs: each logs its calls
// at info level and reports itself initialised at once. They contact nothing, collect nothing
// and never report an attribution (a desktop install has no campaign behind it).

#include "game/ads/outside_sdks.h"

namespace game {

class LoggingCrashReportSdk final : public CrashReportSdk {
 public:
  void Start(std::string_view appId) override;
  bool IsInitialized() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

class LoggingSocialSdk final : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override;
  void SetAdvertiserIdCollectionEnabled(bool enabled) override;
  void SetAutoLogAppEventsEnabled(bool enabled) override;

 private:
  bool initialized_ = false;
};

class LoggingAttributionSdk final : public AttributionSdk {
 public:
  void Connect(std::string_view key, std::string_view storeType) override;
};

class LoggingInstallAttributionSdk final : public InstallAttributionSdk {
 public:
  // The listener is never called: there is nothing to attribute.
  void Init(std::string_view key, bool debug, InstallAttributionListener listener) override;
  void Start() override;
};

}  // namespace game
