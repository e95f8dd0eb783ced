#include "game/ads/ad_component.h"

#include <algorithm>

#include "engine/log.h"
#include "framework/settings_store.h"
#include "game/ads/ad_helper_registry.h"

namespace game {

ADComponent::ADComponent(framework::SettingsStore& settings, AdConfig config, AdServices services)
    : settings_(settings), config_(std::move(config)), services_(std::move(services)) {
  config_.ApplyDeployment(settings_);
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

void ADComponent::Start() {
  if (!helper_) helper_ = AdHelperRegistry::Create(config_.m_ADHelperTypeName);
  if (!helper_) {
    engine::Log::Error("Can not create AD helper.");
    return;
  }
  adViewShowing_ = false;
  organicState_ = 0;
  SendEvent("LaunchGame", {{"description", "How many times player launch this game"}});
  ConnectAttribution();
  StartInstallAttribution();
  BuildAnalytics();
  InitAdSdk();
}

void ADComponent::ConnectAttribution() {
  if (services_.attribution) services_.attribution->Connect(config_.m_AttributionKey, kStoreType);
}

void ADComponent::StartInstallAttribution() {
  if (!services_.installAttribution) return;
  // Only logged: the organic state comes from the setting and the time-out, not from here.
  InstallAttributionListener listener;
  listener.onConversionDataSuccess = [](const InstallAttributionListener::Data& data) {
    for (const auto& [key, value] : data) engine::Log::Info("Install attribution: conversion data {0} = {1}", key, value);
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
  helper_->InitSdk(targetAdKey_, targetInterUnitId_, targetRewardUnitId_, targetBannerUnitId_, [this](bool success) {
    if (!success) return;
    RunOnMainThread([this] {
      helper_->SetBannerBackgroundColor(config_.m_BannerBGColor);
      helper_->LoadInterstitialAd();
      helper_->LoadRewardedAd();
    });
  });
}

void ADComponent::OnApplicationPause(bool paused) {
  if (!paused && helper_) ConnectAttribution();
}

void ADComponent::Update(float deltaTime) {
  if (helper_) helper_->Synchronize();
  adEventsQueue_.RunAll();
  if (!organicRequest_.waiting) return;
  organicRequest_.sincePoll += deltaTime;
  while (organicRequest_.waiting && organicRequest_.sincePoll >= kOrganicPollInterval) {
    organicRequest_.sincePoll -= kOrganicPollInterval;
    TickOrganicWait();
  }
}

void ADComponent::SendEvent(std::string_view eName, const AnalyticsParams& eParms) {
  ++sentEventCounts_[std::string(eName)];
  if (services_.analytics) services_.analytics->LogEvent(eName, eParms);
}

bool ADComponent::CheckAllInitiated() const {
  return services_.social && services_.social->IsInitialized() && helper_ && helper_->SdkIsReady() &&
         services_.crashReport && services_.crashReport->IsInitialized();
}

void ADComponent::SetIsOrganic(bool organic) {
  organicState_ = organic ? 2 : 1;
  settings_.SetBool(kOrganicKey, organic);
}

void ADComponent::RequestOrganicState(float outTime, std::function<void(float)> onProgress,
                                      std::function<void()> onComplete) {
  organicRequest_ = OrganicRequest{};
  organicRequest_.outTime = outTime;
  organicRequest_.onProgress = std::move(onProgress);
  organicRequest_.onComplete = std::move(onComplete);
  // Outside an editor an install without a stored answer is unknown until the wait ends.
  organicState_ = settings_.HasSetting(kOrganicKey) ? (settings_.GetBool(kOrganicKey) ? 2 : 1) : 0;
  if (organicState_ != 0) {
    FinishOrganicRequest();
    return;
  }
  organicRequest_.waiting = true;
}

void ADComponent::TickOrganicWait() {
  OrganicRequest& request = organicRequest_;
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
  auto onComplete = std::move(organicRequest_.onComplete);
  organicRequest_ = OrganicRequest{};
  if (onComplete) onComplete();
}

void ADComponent::ShowBannerAd() {
  if (helper_) helper_->ShowBannerAd();
}

void ADComponent::HideBannerAd() {
  if (helper_) helper_->HideBannerAd();
}

}  // namespace game
