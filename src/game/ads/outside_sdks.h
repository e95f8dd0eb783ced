#pragma once
// The outside services the ad component starts at launch besides the ad and analytics SDKs:
// crash reporting, the social-network SDK, the store-install attribution SDK and the second
// attribution SDK with its conversion callbacks. Each is a small interface so a platform can
// put its real SDK behind it; the game only starts them and waits for them to be ready.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class CrashReportSdk {
 public:
  virtual ~CrashReportSdk() = default;
  // Starts reporting for the app id and takes over the handler of uncaught failures.
  virtual void Start(std::string_view appId) = 0;
  virtual bool IsInitialized() const = 0;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `onInitialized` runs once the SDK is up.
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
  virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  // Called at start and again whenever the app returns from the background.
  virtual void Connect(std::string_view key, std::string_view storeType) = 0;
};

// What the second attribution SDK reports back; each may come on any thread.
struct InstallAttributionListener {
  using Data = std::map<std::string, std::string, std::less<>>;
  std::function<void(const Data&)> onConversionDataSuccess;
  std::function<void(std::string_view error)> onConversionDataFail;
  std::function<void(const Data&)> onAppOpenAttribution;
  std::function<void(std::string_view error)> onAppOpenAttributionFailure;
};

class InstallAttributionSdk {
 public:
  virtual ~InstallAttributionSdk() = default;
  virtual void Init(std::string_view key, bool debug, InstallAttributionListener listener) = 0;
  virtual void Start() = 0;
};

}  // namespace game
