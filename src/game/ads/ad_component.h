#pragma once
// ADComponent: the game's single entry to ads and analytics (reached as GF::AD). Created, it
// starts crash reporting and the social-network SDK; Start() makes the ad helper, reports the
// launch, connects the attribution SDKs, configures analytics and initialises the ad SDK.
// CheckAllInitiated() tells the preload when every service is up.
//
// SDKs answer on their own threads: whatever such an answer does to the game is queued with
// RunOnMainThread and runs in the next Update(), in order. A plain class, driven by the root's
// frame; Update takes the frame's game-time step for the organic-state wait.
//
// What is not here: when ads are shown (rewarded, interstitial and banner flows, cooldowns and
// their analytics) is the ad policy, which connects to the helper's result actions; this class
// makes and initialises the helper and forwards the readiness questions to it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/ad_config.h"
#include "game/ads/ad_sdk_helper.h"
#include "game/ads/ad_services.h"
#include "game/ads/analytics_sdk.h"
#include "game/ads/main_thread_queue.h"
#include "game/util/game_clock.h"

namespace framework {
class SettingsStore;
}

namespace game {

class ADComponent {
 public:
  static constexpr std::string_view kOrganicKey = "IsOrganic";
  static constexpr std::string_view kStoreType = "GooglePlay";
  // Seconds between two looks at the organic state.
  static constexpr float kOrganicPollInterval = 0.2f;

  ADComponent(framework::SettingsStore& settings, AdConfig config, AdServices services);
  // With the local services, analytics events in `eventLogFolder` (the settings store's).
  ADComponent(framework::SettingsStore& settings, AdConfig config, const std::filesystem::path& eventLogFolder,
              GameClock clock = GameClock());
  ~ADComponent();
  ADComponent(const ADComponent&) = delete;
  ADComponent& operator=(const ADComponent&) = delete;

  // The helper to use instead of making one from m_ADHelperTypeName; give it before Start().
  void SetCustomADHelper(std::unique_ptr<AdSdkHelper> helper) { helper_ = std::move(helper); }
  void Start();
  // Runs what the SDKs queued, then advances the organic-state wait by `deltaTime` seconds.
  void Update(float deltaTime);
  // Returning from the background connects the attribution SDK again.
  void OnApplicationPause(bool paused);

  // Any thread.
  void RunOnMainThread(std::function<void()> action) { adEventsQueue_.Enqueue(std::move(action)); }

  void SendEvent(std::string_view eName, const AnalyticsParams& eParms);
  // How many events of each name this component sent since it was made (the run report).
  const std::map<std::string, int>& sentEventCounts() const { return sentEventCounts_; }

  // True once the social SDK, the ad helper and crash reporting are all initialised.
  bool CheckAllInitiated() const;
  bool UserPrivacyAccepted() const { return true; }

  // Installs count as organic unless known to come from a campaign (state 1). Setting it
  // stores the answer under "IsOrganic".
  bool IsOrganic() const { return organicState_ != 1; }
  void SetIsOrganic(bool organic);
  // Learns the organic state: from the "IsOrganic" setting when there is one; otherwise it waits
  // up to `outTime` seconds, reporting progress 0 … 1 every 0.2 s, and then takes the install
  // as organic. `onComplete` runs once, as soon as the state is known (at once with a setting).
  // A new request replaces one still waiting.
  void RequestOrganicState(float outTime, std::function<void(float)> onProgress, std::function<void()> onComplete);
  // 0 unknown, 1 campaign, 2 organic.
  int organic_state() const { return organicState_; }
  // The organic answer came from the time-out.
  bool organicOutTime() const { return organicOutTime_; }

  bool IsRewardedAdReady() const { return helper_ && helper_->IsRewardedAdReady(); }
  bool IsInterstitialAdReady() const { return helper_ && helper_->IsInterstitialReady(); }
  void ShowBannerAd();
  void HideBannerAd();
  bool AdViewShowing() const { return adViewShowing_; }

  const AdConfig& config() const { return config_; }
  AdSdkHelper* helper() const { return helper_.get(); }
  const std::string& targetAdKey() const { return targetAdKey_; }
  const std::string& targetAnalyticsKey() const { return targetAnalyticsKey_; }
  const std::string& targetInterUnitId() const { return targetInterUnitId_; }
  const std::string& targetRewardUnitId() const { return targetRewardUnitId_; }
  const std::string& targetBannerUnitId() const { return targetBannerUnitId_; }

 private:
  void StartCrashReporting();
  void StartSocialSdk();
  void ConnectAttribution();
  void StartInstallAttribution();
  void BuildAnalytics();
  void InitAdSdk();
  void TickOrganicWait();
  void FinishOrganicRequest();

  framework::SettingsStore& settings_;
  AdConfig config_;
  AdServices services_;
  // Before the helper, so the helper (and the SDK thread it may wait for) goes first.
  MainThreadQueue adEventsQueue_;
  std::unique_ptr<AdSdkHelper> helper_;
  std::map<std::string, int> sentEventCounts_;

  std::string targetAdKey_;
  std::string targetAnalyticsKey_;
  std::string targetInterUnitId_;
  std::string targetRewardUnitId_;
  std::string targetBannerUnitId_;

  bool adViewShowing_ = false;
  int organicState_ = 0;
  bool organicOutTime_ = false;

  struct OrganicRequest {
    bool waiting = false;
    float outTime = 0;
    float timer = 0;
    float sincePoll = 0;
    std::function<void(float)> onProgress;
    std::function<void()> onComplete;
  };
  OrganicRequest organicRequest_;
};

}  // namespace game
