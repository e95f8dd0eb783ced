/*
 * Runs interstitial, rewarded and banner ads through a helper chosen by configuration, with the
 * analytics, attribution, crash and social services beside it. Start() creates the helper, wires
 * its result handlers, initializes the SDK and begins a repeating check that triggers
 * interstitials once a cooldown has passed. A show call stores its callback and trigger point, and
 * the open and close results read them later on the main thread, so a newer show call of the same
 * kind replaces a callback still pending. Update() must run each frame to move the cooldown clock,
 * the helper, queued results, timers and the organic wait.
 */
#include "game/ads/ad_component.h"

#include <algorithm>
#include <optional>

#include "engine/log.h"
#include "framework/settings_store.h"
#include "game/ads/ad_helper_registry.h"
#include "game/data/ad_event_point.h"

namespace game {

namespace {

// Seconds between two steps of the periodic interstitial check, and after one that asked.
constexpr float kCheckStep = 1;
constexpr float kCheckStepAfterRequest = 2;
// Real seconds between the ad-break notice and the interstitial, and before the notice goes.
constexpr float kAdBreakLead = 1;
constexpr float kAdBreakLinger = 0.3f;
// A delay this short loads at once.
constexpr float kImmediateLoad = 0.1f;
// CheckAds fills in level 1, which gives the setting name LV_1_GUIDE.
constexpr std::string_view kFirstGuideKey = "LV_{0}_GUIDE";

// The analytics point of a rewarded ad's start, for the trigger points that have one.
std::optional<ADEventPoint> PlayEventPoint(ADTriggerPoint point) {
  switch (point) {
    case ADTriggerPoint::UseHelper:
      return ADEventPoint::HelperPlay;
    case ADTriggerPoint::StarterBonus:
      return ADEventPoint::StarterBonusPlay;
    case ADTriggerPoint::IncomeBonus:
      return ADEventPoint::IncomeBonusPlay;
    case ADTriggerPoint::UseAdsGuard:
      return ADEventPoint::GuardPlay;
    case ADTriggerPoint::SendFull:
      return ADEventPoint::SendFullPlay;
    case ADTriggerPoint::TakeFull:
      return ADEventPoint::TakeFullPlay;
    case ADTriggerPoint::BuyShopItem:
      return ADEventPoint::StoreItemPlay;
    case ADTriggerPoint::BuyAdsHireBld:
      return ADEventPoint::HirePlay;
    case ADTriggerPoint::BuyPetShopItem:
      return ADEventPoint::PetStoreItemPlay;
    default:
      return std::nullopt;
  }
}

// Joins step and trigger point into one analytics value, for example Play_UseHelper, so that an
// event tells where the ad came from.
std::string Step(std::string_view step, ADTriggerPoint point) {
  return engine::Format("{0}_{1}", step, engine::EnumName(point));
}

}  // namespace

ADComponent::ADComponent(framework::SettingsStore& settings, AdConfig config, AdServices services)
    : settings_(settings), baseConfig_(std::move(config)), services_(std::move(services)) {
  RefreshConfig();
  // These copies are taken once. Later RefreshConfig() calls rebuild config_ but leave them alone,
  // so a setting changed afterwards does not reach the SDK or analytics through them.
  targetAdKey_ = config_.m_AdKey;
  targetAnalyticsKey_ = config_.m_AnalyticsKey;
  targetInterUnitId_ = config_.m_InterAdUnitId;
  targetRewardUnitId_ = config_.m_RewardAdUnitId;
  targetBannerUnitId_ = config_.m_BannerAdUnitId;
  StartCrashReporting();
  StartSocialSdk();
}

ADComponent::ADComponent(framework::SettingsStore& settings, AdConfig config,
                         const std::filesystem::path& eventLogFolder, GameClock clock)
    : ADComponent(settings, std::move(config), AdServices::Local(eventLogFolder, std::move(clock))) {}

ADComponent::~ADComponent() = default;

void ADComponent::StartCrashReporting() {
  if (services_.crashReport) services_.crashReport->Start(config_.CrashReportAppId);
}

void ADComponent::StartSocialSdk() {
  SocialSdk* social = services_.social.get();
  if (!social) return;
  // Captures the service pointer alone, for a call that may come after this function has returned;
  // services_ goes on owning the object.
  auto activate = [social] {
    social->ActivateApp();
    social->SetAdvertiserIdCollectionEnabled(true);
    social->SetAutoLogAppEventsEnabled(true);
  };
  if (social->IsInitialized()) {
    activate();
  } else {
    social->Init(activate);
  }
}

// Begins again from the untouched base each time, so an override that has since been removed falls
// back to the base value. Anything written to config_ directly is lost at the next call.
void ADComponent::RefreshConfig() {
  config_ = baseConfig_;
  config_.Configure([this](std::string_view name) { return ConfiguredText(name); });
}

// `--setting` values win over the config file's rows.
std::optional<std::string> ADComponent::ConfiguredText(std::string_view name) const {
  if (settings_.HasSetting(name)) return settings_.GetString(name);
  return hooks_.configRows ? hooks_.configRows(name) : std::nullopt;
}

void ADComponent::Start() {
  RefreshConfig();
  // A second Start() keeps the existing helper. When none can be created, the method stops before
  // any event, attribution or timer, and ShowRewardedAd() and ShowInterstitialAd() then call back
  // only if ads are skipped.
  if (!helper_) helper_ = AdHelperRegistry::Create(config_.m_ADHelperTypeName);
  if (!helper_) {
    engine::Log::Error("Can not create AD helper.");
    return;
  }
  adViewShowing_ = false;
  // 0 stands for unknown, 1 for not organic and 2 for organic.
  organicState_ = 0;
  SendEvent("LaunchGame", {{"description", "How many times player launch this game"}});
  ConnectAttribution();
  StartInstallAttribution();
  BuildAnalytics();
  InitAdSdk();
  StartAdsCheck();
}

void ADComponent::ConnectAttribution() {
  if (services_.attribution) services_.attribution->Connect(config_.m_AttributionKey, kStoreType);
}

void ADComponent::StartInstallAttribution() {
  if (!services_.installAttribution) return;
  // Only logged: the organic state comes from the setting and the time-out, not from here.
  InstallAttributionListener listener;
  listener.onConversionDataSuccess = [](const InstallAttributionListener::Data& data) {
    for (const auto& [key, value] : data)
      engine::Log::Info("Install attribution: conversion data {0} = {1}", key, value);
  };
  listener.onConversionDataFail = [](std::string_view error) {
    engine::Log::Info("Install attribution: conversion data failed: {0}", error);
  };
  listener.onAppOpenAttribution = [](const InstallAttributionListener::Data& data) {
    for (const auto& [key, value] : data) engine::Log::Info("Install attribution: app open {0} = {1}", key, value);
  };
  listener.onAppOpenAttributionFailure = [](std::string_view error) {
    engine::Log::Info("Install attribution: app open attribution failed: {0}", error);
  };
  services_.installAttribution->Init(config_.m_SecondAttributionKey, false, std::move(listener));
  services_.installAttribution->Start();
}

void ADComponent::BuildAnalytics() {
  if (!services_.analytics) return;
  AnalyticsOptions options;
  options.appVersion = config_.applicationVersion;
  services_.analytics->Build(options, targetAnalyticsKey_);
}

void ADComponent::InitAdSdk() {
  // The handlers go in before InitSdk() so that no early result finds them unset.
  ConnectHelperResults();
  // The SDK may read it on its own thread, but only while the main thread waits for it.
  helper_->configuration = [this](std::string_view name) { return ConfiguredText(name); };
  helper_->unattended = config_.unattended;
  helper_->InitSdk(targetAdKey_, targetInterUnitId_, targetRewardUnitId_, targetBannerUnitId_, [this](bool success) {
    if (!success) return;
    RunOnMainThread([this] {
      helper_->SetBannerBackgroundColor(config_.m_BannerBGColor);
      helper_->LoadInterstitialAd();
      helper_->LoadRewardedAd();
    });
  });
}

// Reconnects attribution on each return to the foreground, but only after Start() has created a
// helper.
void ADComponent::OnApplicationPause(bool paused) {
  if (!paused && helper_) ConnectAttribution();
}

// Runs on the SDK's thread: only the cooldown clock, the on-screen flag and the log are touched
// there; the rest waits for the main thread.
void ADComponent::ConnectHelperResults() {
  helper_->mInterstitialAdLoadedEvent = [this](bool loaded) {
    engine::Log::Info("AD-> OnInterstitialAdLoaded:{0}", loaded);
    // Each failed load books the next attempt, so retries go on at the reloading interval until
    // one succeeds.
    if (!loaded) RunOnMainThread([this] { LoadInterstitialAd(config_.m_ReloadingAdInterval); });
  };
  helper_->mRewardedAdLoadedEvent = [this](bool loaded) {
    engine::Log::Info("AD-> OnRewardedAdLoaded:{0}", loaded);
    if (!loaded) RunOnMainThread([this] { LoadRewardedAd(config_.m_ReloadingAdInterval); });
  };
  helper_->mInterstitialAdOpenEvent = [this](bool shown) {
    // The cooldown restarts even when the ad was not shown, as the time is set before the flag is
    // tested.
    lastShowAdTime_ = now_.load();
    adViewShowing_ = shown;
    if (!shown) return;
    RunOnMainThread([this] {
      if (showInterAdCallback_) showInterAdCallback_(ADResult::Open);
      SendEvent("Ads", {{"Interstitial", Step("Play", triggerPoint_)}});
    });
  };
  helper_->mInterstitialAdClosedEvent = [this](bool) {
    // Counting again from the close keeps the time the ad was open out of the cooldown.
    lastShowAdTime_ = now_.load();
    adViewShowing_ = false;
    RunOnMainThread([this] {
      if (showInterAdCallback_) showInterAdCallback_(ADResult::Close);
      SendEvent("Ads", {{"Interstitial", Step("Finish", triggerPoint_)}});
      LoadInterstitialAd(0);
    });
  };
  helper_->mRewardedAdOpenEvent = [this](bool shown) {
    lastShowAdTime_ = now_.load();
    adViewShowing_ = shown;
    if (!shown) return;
    RunOnMainThread([this] { SendEvent("Ads", {{"Videos", Step("Play", triggerPoint_)}}); });
  };
  helper_->mRewardedAdClosedEvent = [this](bool rewarded) {
    lastShowAdTime_ = now_.load();
    adViewShowing_ = false;
    RunOnMainThread([this, rewarded] {
      // The callback and the success event depend on the reward, the reload does not: an ad closed
      // early still needs a replacement.
      if (rewarded) {
        if (showVideoAdCallback_) showVideoAdCallback_();
        SendEvent("Ads", {{"Videos", Step("Success", triggerPoint_)}});
      }
      LoadRewardedAd(0);
    });
  };
}

// The cooldown clock takes scaled time, so it stands still while deltaTime is zero; the helper and
// the organic wait take unscaled time and go on. Queued results run before the timers, with now_
// already moved to this frame.
void ADComponent::Update(float deltaTime, float unscaledDeltaTime) {
  now_ = now_.load() + deltaTime;
  if (helper_) helper_->Synchronize(unscaledDeltaTime);
  adEventsQueue_.RunAll();
  timers_.Advance(deltaTime, unscaledDeltaTime);
  if (!organicRequest_.waiting) return;
  organicRequest_.sincePoll += unscaledDeltaTime;
  // A long frame is made up poll by poll: two and a half intervals give two polls and leave half
  // an interval over. The waiting flag is tested again each round because a poll can finish the
  // request.
  while (organicRequest_.waiting && organicRequest_.sincePoll >= kOrganicPollInterval) {
    organicRequest_.sincePoll -= kOrganicPollInterval;
    TickOrganicWait();
  }
}

void ADComponent::SendEvent(std::string_view eName, const AnalyticsParams& eParms) {
  // Counted even when there is no analytics service to send to.
  ++sentEventCounts_[std::string(eName)];
  if (services_.analytics) services_.analytics->LogEvent(eName, eParms);
}

// An absent service counts as not initiated, so the result stays false without it.
bool ADComponent::CheckAllInitiated() const {
  return services_.social && services_.social->IsInitialized() && helper_ && helper_->SdkIsReady() &&
         services_.crashReport && services_.crashReport->IsInitialized();
}

void ADComponent::SetIsOrganic(bool organic) {
  // The answer is stored as well, so a later RequestOrganicState() completes without waiting.
  organicState_ = organic ? 2 : 1;
  settings_.SetBool(kOrganicKey, organic);
}

void ADComponent::RequestOrganicState(float outTime, std::function<void(float)> onProgress,
                                      std::function<void()> onComplete) {
  // Replacing the whole record drops a wait still running, and its onComplete is not called.
  organicRequest_ = OrganicRequest{};
  organicRequest_.outTime = outTime;
  organicRequest_.onProgress = std::move(onProgress);
  organicRequest_.onComplete = std::move(onComplete);
  // Outside an editor an install without a stored answer is unknown until the wait ends.
  organicState_ = settings_.HasSetting(kOrganicKey) ? (settings_.GetBool(kOrganicKey) ? 2 : 1) : 0;
  // A stored answer completes inside this call, with no progress report.
  if (organicState_ != 0) {
    FinishOrganicRequest();
    return;
  }
  organicRequest_.waiting = true;
}

void ADComponent::TickOrganicWait() {
  OrganicRequest& request = organicRequest_;
  // With a time-out of four intervals, the first three polls report about 0.25, 0.5 and 0.75; the
  // fourth reaches the limit, stores the install as organic and reports no progress. An answer set
  // through SetIsOrganic() in the meantime ends the wait at the next poll.
  request.timer += kOrganicPollInterval;
  if (request.timer >= request.outTime) {
    SetIsOrganic(true);
    organicOutTime_ = true;
  } else if (request.onProgress) {
    request.onProgress(std::clamp(request.timer / request.outTime, 0.0f, 1.0f));
  }
  if (organicState_ != 0) FinishOrganicRequest();
}

void ADComponent::FinishOrganicRequest() {
  organicRequest_.waiting = false;
  // Moved out, and the record reset, before the call, so that a new request started by the
  // callback is not wiped afterwards.
  auto onComplete = std::move(organicRequest_.onComplete);
  organicRequest_ = OrganicRequest{};
  if (onComplete) onComplete();
}

void ADComponent::ShowBannerAd() {
  if (helper_) helper_->ShowBannerAd();
}

void ADComponent::ShowRewardedAd(ADTriggerPoint adPoint, std::function<void()> callback) {
  RefreshConfig();
  showVideoAdCallback_ = std::move(callback);
  triggerPoint_ = adPoint;
  // Skipping ads grants the reward at once, with no event sent and no helper needed.
  if (config_.m_SkipAd) {
    if (showVideoAdCallback_) showVideoAdCallback_();
    return;
  }
  if (!helper_) return;
  SendEvent("Ads", {{"Videos", Step("Tap", adPoint)}});
  if (IsRewardedAdReady()) {
    PlayRewardedAd();
    return;
  }
  // Nothing is ready, so a load starts now. The waiting view, where enabled, is handed the play
  // step to call; otherwise the player gets a toast and has to ask again.
  LoadRewardedAd(0);
  if (config_.m_ShowLoadingView && hooks_.waitAndShowVideoAd) {
    hooks_.waitAndShowVideoAd(config_.m_LoadingTimeout, [this] { PlayRewardedAd(); });
  } else {
    ShowToastText(Localize(kNoAdToast));
  }
}

// Needs a helper, which ShowRewardedAd() has checked. The extra event goes out with the request to
// show, whether or not the ad then opens.
void ADComponent::PlayRewardedAd() {
  helper_->ShowRewardedAd();
  if (std::optional<ADEventPoint> play = PlayEventPoint(triggerPoint_)) {
    SendEvent("Ads", {{"Videos", std::string(engine::EnumName(*play))}});
  }
}

void ADComponent::ShowInterstitialAd(ADTriggerPoint adPoint, std::function<void(ADResult)> callback) {
  RefreshConfig();
  showInterAdCallback_ = std::move(callback);
  triggerPoint_ = adPoint;
  // Reports Close at once so that a caller waiting for the ad to end carries on.
  if (config_.m_SkipAd) {
    if (showInterAdCallback_) showInterAdCallback_(ADResult::Close);
    return;
  }
  if (!helper_) return;
  SendEvent("Ads", {{"Interstitial", Step("Trigger", adPoint)}});
  if (IsInterstitialAdReady()) {
    helper_->ShowInterstitialAd();
    lastShowAdTime_ = now_.load();
  } else {
    LoadInterstitialAd(0);
    // Backdating shortens the wait after a miss. Taking an interval of 90 and a head start of 60
    // as an example, the next automatic attempt could come after 30 seconds instead of 90.
    lastShowAdTime_ = now_.load() - kCooldownHeadStart;
  }
}

void ADComponent::TryTriggerInterAd(ADTriggerPoint triggerType) {
  RefreshConfig();
  if (adViewShowing_) return;
  if (hooks_.isDoingGuideStep && hooks_.isDoingGuideStep()) {
    engine::Log::Info(kGuideLog);
    return;
  }
  if (now_.load() - lastShowAdTime_.load() < config_.interstitialAdInterval) {
    engine::Log::Info(kCooldownLog);
    return;
  }
  // Set before the lead timer starts, so a second trigger during the lead is measured against this
  // attempt. ShowInterstitialAd() sets the time again when the timer fires, unless it returns
  // early.
  lastShowAdTime_ = now_.load() - kCooldownHeadStart;
  if (IsInterstitialAdReady() && hooks_.showAdBreak) hooks_.showAdBreak(true);
  // The show call is made even with no ad ready, since that path starts a load; only the notice
  // depends on readiness.
  timers_.After(
      kAdBreakLead,
      [this, triggerType] {
        // Runs for Open as well as Close: the notice is hidden 0.3 seconds after either, while the
        // closed hook hears of Close only.
        ShowInterstitialAd(triggerType, [this](ADResult result) {
          if (result == ADResult::Close && hooks_.interstitialAdClosed) hooks_.interstitialAdClosed();
          timers_.After(
              kAdBreakLinger,
              [this] {
                if (hooks_.showAdBreak) hooks_.showAdBreak(false);
              },
              true);
        });
      },
      true);
}

void ADComponent::LoadRewardedAd(float delay) {
  if (!helper_) return;
  // The show and close paths pass 0 and load within this call; a failed load passes the reloading
  // interval and waits on the timer.
  if (delay < kImmediateLoad) {
    helper_->LoadRewardedAd();
    return;
  }
  timers_.After(delay, [this] {
    engine::Log::Info("Reload Reward AD...");
    helper_->LoadRewardedAd();
  });
}

void ADComponent::LoadInterstitialAd(float delay) {
  if (!helper_) return;
  // Same threshold as for rewarded ads: 0.05 loads now, 0.1 goes through the timer.
  if (delay < kImmediateLoad) {
    helper_->LoadInterstitialAd();
    return;
  }
  timers_.After(delay, [this] {
    engine::Log::Info("Reload Interstitial AD...");
    helper_->LoadInterstitialAd();
  });
}

// The cooldown counts from when the first level's guide is over; until then it stays at now.
void ADComponent::StartAdsCheck() {
  // Cancelling the old timer keeps a repeated Start() from running two chains of checks side by
  // side.
  timers_.Cancel(checkAdsTimer_);
  lastShowAdTime_ = now_.load();
  firstGuideSeen_ = false;
  checkAdsTimer_ = timers_.After(kCheckStep, [this] { CheckAds(); });
}

// Each path books exactly one next check, so the chain goes on whether or not an ad was asked for.
void ADComponent::CheckAds() {
  // Once seen, the guide setting is not read again until StartAdsCheck() clears the flag.
  if (!firstGuideSeen_) {
    firstGuideSeen_ = settings_.GetBool(engine::Format(kFirstGuideKey, 1), false);
    if (!firstGuideSeen_) {
      lastShowAdTime_ = now_.load();
      checkAdsTimer_ = timers_.After(kCheckStep, [this] { CheckAds(); });
      return;
    }
  }
  RefreshConfig();
  if (now_.load() - lastShowAdTime_.load() >= config_.interstitialAdInterval) {
    TryTriggerInterAd(ADTriggerPoint::Interval90s);
    // This 2-second step outlasts the 1-second lead at normal game speed, so the delayed show has
    // had its turn before the next check.
    checkAdsTimer_ = timers_.After(kCheckStepAfterRequest, [this] { CheckAds(); });
  } else {
    checkAdsTimer_ = timers_.After(kCheckStep, [this] { CheckAds(); });
  }
}

void ADComponent::OpenAppstore() {
  RefreshConfig();
  if (hooks_.openUrl) hooks_.openUrl(engine::Format(kStoreLink, config_.applicationIdentifier));
}

void ADComponent::OpenPolicy() {
  // Read from the config rows alone: a setting that ConfiguredText() would prefer has no effect
  // here.
  std::optional<std::string> url = hooks_.configRows ? hooks_.configRows(kPolicyConfig) : std::nullopt;
  if (!url || url->empty()) {
    engine::Log::Warning("No privacy policy address in config '{0}'.", kPolicyConfig);
    return;
  }
  if (hooks_.openUrl) hooks_.openUrl(*url);
}

void ADComponent::MoveTaskToBack() {
  if (hooks_.quit) hooks_.quit();
}

void ADComponent::ShowToastText(const std::string& text) {
  if (hooks_.showToast) hooks_.showToast(text, kToastDuration);
}

std::string ADComponent::Localize(std::string_view key) const {
  // Without a localizer the key itself becomes the text.
  return hooks_.localize ? hooks_.localize(key) : std::string(key);
}

void ADComponent::HideBannerAd() {
  if (helper_) helper_->HideBannerAd();
}

}  // namespace game
