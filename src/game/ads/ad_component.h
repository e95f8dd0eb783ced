#pragma once
// ADComponent: the game's single entry to ads and analytics (reached as GF::AD). Created, it
// starts crash reporting and the social-network SDK; Start() makes the ad helper, reports the
// launch, connects the attribution SDKs, configures analytics, initialises the ad SDK and starts
// the periodic interstitial check. CheckAllInitiated() tells the preload when every service is up.
//
// It holds the game's ad policy: rewarded videos at the player's request, interstitials asked
// for by game situations and the periodic check behind a cooldown and never during the guide,
// the banner, and one "Ads" analytics event per step of each ad.
//
// SDKs answer on their own threads. Their answers touch only the cooldown clock and the
// ad-on-screen flag there; whatever else an answer does is queued with RunOnMainThread and runs
// in the next Update(), in order. A plain class, driven by the root's frame: Update takes the
// frame's game and real time steps, and moves the SDK's clock with the real one before it
// drains the queue, so a run plays the same at any frame rate.
//
// What is not here: the ad's pixels (the SDK's overlay) and the game's reactions beyond the
// caller's callback (AdGameHooks).

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/format.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_game_hooks.h"
#include "game/ads/ad_sdk_helper.h"
#include "game/ads/ad_services.h"
#include "game/ads/ad_timers.h"
#include "game/ads/analytics_sdk.h"
#include "game/ads/main_thread_queue.h"
#include "game/data/enums.h"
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
  static constexpr std::string_view kNoAdToast = "Sponsor on the road~";
  static constexpr std::string_view kGuideLog = "引导中,不触发广告";
  static constexpr std::string_view kCooldownLog = "插屏触发失败. 广告触发冷却中...";
  // A request that passes the cooldown, or finds no ad, lets the next one come this much early.
  static constexpr float kCooldownHeadStart = 5;
  static constexpr float kToastDuration = 2;
  static constexpr std::string_view kStoreLink = "market://details?id={0}";
  static constexpr std::string_view kPolicyConfig = "POLICY_ANDROID";

  ADComponent(framework::SettingsStore& settings, AdConfig config, AdServices services);
  // With the local services, analytics events in `eventLogFolder` (the settings store's).
  ADComponent(framework::SettingsStore& settings, AdConfig config, const std::filesystem::path& eventLogFolder,
              GameClock clock = GameClock());
  ~ADComponent();
  ADComponent(const ADComponent&) = delete;
  ADComponent& operator=(const ADComponent&) = delete;

  // The helper to use instead of making one from m_ADHelperTypeName; give it before Start().
  void SetCustomADHelper(std::unique_ptr<AdSdkHelper> helper) { helper_ = std::move(helper); }
  // Give before Start().
  void SetGameHooks(AdGameHooks hooks) { hooks_ = std::move(hooks); }
  void Start();
  // Moves the game clock by `deltaTime` and the SDK's by `unscaledDeltaTime`, runs what the
  // SDKs queued, then the timed routines and the organic-state wait.
  void Update(float deltaTime, float unscaledDeltaTime);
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
  // `callback` runs (on the main thread) only when the viewer earned the reward.
  void ShowRewardedAd(ADTriggerPoint adPoint, std::function<void()> callback);
  // `callback` hears Open when the ad shows and Close when it is gone; nothing without an ad.
  void ShowInterstitialAd(ADTriggerPoint adPoint, std::function<void(ADResult)> callback);
  // An interstitial if the policy allows one now: no ad on screen, no guide step, cooldown over.
  void TryTriggerInterAd(ADTriggerPoint triggerType);
  // Below 0.1 s at once, otherwise after `delay` game seconds.
  void LoadRewardedAd(float delay);
  void LoadInterstitialAd(float delay);
  void ShowBannerAd();
  void HideBannerAd();
  bool AdViewShowing() const { return adViewShowing_.load(); }

  // The game's toast for 2 s, with "{0}"… filled from `args`.
  template <class... Args>
  void ShowToast(std::string_view content, const Args&... args) {
    ShowToastText(engine::Format(content, args...));
  }

  // The game's store page, and the privacy policy of config "POLICY_ANDROID".
  void OpenAppstore();
  void OpenPolicy();
  // The desktop has no background to go to: the game quits.
  void MoveTaskToBack();

  // Game seconds since start, and when the last ad event restarted the interstitial cooldown.
  double now() const { return now_.load(); }
  double lastShowAdTime() const { return lastShowAdTime_.load(); }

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
  void ConnectHelperResults();
  void RefreshConfig();
  std::optional<std::string> ConfiguredText(std::string_view name) const;
  void ShowToastText(const std::string& text);
  std::string Localize(std::string_view key) const;
  void PlayRewardedAd();
  void StartAdsCheck();
  void CheckAds();
  void TickOrganicWait();
  void FinishOrganicRequest();

  framework::SettingsStore& settings_;
  // As authored; config_ is it with the configured values over it.
  AdConfig baseConfig_;
  AdConfig config_;
  AdServices services_;
  AdGameHooks hooks_;
  AdTimers timers_;
  AdTimers::Id checkAdsTimer_ = 0;
  bool firstGuideSeen_ = false;
  // Before the helper, so the helper (and the SDK thread it may wait for) goes first.
  MainThreadQueue adEventsQueue_;
  std::unique_ptr<AdSdkHelper> helper_;
  std::map<std::string, int> sentEventCounts_;

  std::string targetAdKey_;
  std::string targetAnalyticsKey_;
  std::string targetInterUnitId_;
  std::string targetRewardUnitId_;
  std::string targetBannerUnitId_;

  // Written by SDK answers on the SDK's thread too.
  std::atomic<bool> adViewShowing_{false};
  std::atomic<double> now_{0};
  std::atomic<double> lastShowAdTime_{0};
  ADTriggerPoint triggerPoint_ = ADTriggerPoint::CloseUpgradeView;
  std::function<void()> showVideoAdCallback_;
  std::function<void(ADResult)> showInterAdCallback_;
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
