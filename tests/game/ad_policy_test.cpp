/*
 * Plays the ad policy through on the local ad network: when a rewarded ad pays, when an
 * interstitial is held back and which analytics events are left behind. Inputs that matter at the
 * start are set first; StartAds then wires hooks that record into the fixture and runs until the
 * first loads are due. Run and Frame move the world and the component on by 1/60 s at a time, and
 * PressClose stands for the viewer. Outcomes are read from the recorded hooks, the log and the
 * stored events, whose order counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/ads/ad_component.h"
#include "game/ads/analytics_event_log.h"
#include "game/ads/mediation_sdk_helper.h"
#include "game/boot/builtin_view_component.h"
#include "test_clock.h"

using engine::LogLevel;
using game::ADComponent;
using game::ADResult;
using game::ADTriggerPoint;

namespace {

constexpr float kFrame = 1.0f / 60;

// The ad component on the local ad network, driven frame by frame as the root drives it, with
// the game's side recorded: toasts, the ad-break notice, the interstitial-closed event.
class AdPolicyTest : public ::testing::Test {
 protected:
  void StartAds() {
    ad = std::make_unique<ADComponent>(settings, config, folder.path(), clock.Clock());
    game::AdGameHooks hooks;
    hooks.isDoingGuideStep = [this] { return guideStep; };
    hooks.showAdBreak = [this](bool show) { adBreaks.push_back(show); };
    hooks.showToast = [this](const std::string& text, float) { toasts.push_back(text); };
    hooks.interstitialAdClosed = [this] { ++interstitialClosedEvents; };
    hooks.openUrl = [this](const std::string& url) { opened.push_back(url); };
    hooks.quit = [this] { ++quits; };
    // Looks the row up at the moment of asking, so a test that clears the map after the start
    // changes what later calls find.
    hooks.configRows = [this](std::string_view name) -> std::optional<std::string> {
      auto it = configRows.find(std::string(name));
      return it == configRows.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // Tests without a loading view leave the pointer null, and the request to wait is then
    // dropped. The view is looked up when the hook is called, not when it is set.
    hooks.waitAndShowVideoAd = [this](float timeout, std::function<void()> onAdReady) {
      if (view) view->WaitAndShowVideoAd(timeout, std::move(onAdReady));
    };
    ad->SetGameHooks(std::move(hooks));
    ad->Start();
    // Initialisation, then the first loads' latency.
    Run(0.5f + kFrame);
  }
  void FinishFirstGuide() { settings.SetBool("LV_1_GUIDE", true); }
  // The counter goes up first, so a reward paid during this Update is noted under this frame's own
  // number.
  void Frame() {
    ++frame;
    world.Step(kFrame);
    ad->Update(kFrame, kFrame);
  }
  // Rounds to the nearest whole number of frames. StartAds asks for 0.5 s plus one frame, which
  // gives 31: one for the initialisation and 30 for the loads.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Frame();
  }
  // Needs StartAds to have made the helper. Casting to a reference makes a helper of another type
  // throw instead of yielding a null pointer.
  game::LocalAdNetwork& Network() { return *dynamic_cast<game::MediationSdkHelper&>(*ad->helper()).network(); }
  // The "Ads" events in the analytics log, each as "key=value".
  std::vector<std::string> AdsEvents() const {
    std::vector<std::string> ads;
    for (const auto& e : game::AnalyticsEventLog(folder.path()).ReadEvents()) {
      // Skips other events, such as the one for the launch, so the expected lists hold ad events
      // alone.
      if (e.name != "Ads") continue;
      nlohmann::json parameters = nlohmann::json::parse(e.parameters);
      for (const auto& [key, value] : parameters.items()) {
        // An event with several parameters would give several entries. The values must be JSON
        // strings, since get throws on other types.
        ads.push_back(key + "=" + value.get<std::string>());
      }
    }
    return ads;
  }
  // Counts requests that got past the policy. One refused by the cooldown or the guide leaves no
  // trigger event, so zero means it was held back.
  std::size_t Triggers() const {
    auto ads = AdsEvents();
    return std::count_if(ads.begin(), ads.end(),
                         [](const std::string& e) { return e.starts_with("Interstitial=Trigger_"); });
  }
  // A rewarded ad for `point` that notes when (and on which thread) it paid.
  void ShowRewarded(ADTriggerPoint point) {
    ad->ShowRewardedAd(point, [this] {
      ++paid;
      paidFrame = frame;
      paidOnMainThread = std::this_thread::get_id() == mainThread;
    });
  }

  LogCapture log;
  TempFolder folder;
  framework::SettingsStore settings;
  TestClock clock;
  game::AdConfig config;
  engine::World world;
  game::BuiltinViewComponent* view = nullptr;
  std::unique_ptr<ADComponent> ad;
  bool guideStep = false;
  std::vector<bool> adBreaks;
  std::vector<std::string> toasts;
  int interstitialClosedEvents = 0;
  std::map<std::string, std::string> configRows;
  std::vector<std::string> opened;
  int quits = 0;
  int frame = 0;
  int paid = 0;
  int paidFrame = -1;
  bool paidOnMainThread = false;
  // Taken while the fixture is constructed, which happens on the thread that runs the test and its
  // frames.
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdPolicyTest, ARewardedAdWatchedToTheEndPaysOnTheMainThreadInTheNextFrameAndRestartsTheCooldown) {
  FinishFirstGuide();
  StartAds();
  ASSERT_TRUE(ad->IsRewardedAdReady());
  ShowRewarded(ADTriggerPoint::UseHelper);
  Run(5.0f);
  EXPECT_TRUE(ad->AdViewShowing());
  EXPECT_EQ(paid, 0) << "watched, but not closed yet";

  Network().PressClose();
  // Remembers the frame in which the ad was closed; the reward has to come exactly one frame
  // later, not inside PressClose.
  int closedIn = frame;
  Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(paidFrame, closedIn + 1);
  EXPECT_TRUE(paidOnMainThread);
  EXPECT_FALSE(ad->AdViewShowing());
  // The cooldown is counted from the close and not from the opening 5 s earlier.
  EXPECT_NEAR(ad->lastShowAdTime(), ad->now(), 1e-4);
  EXPECT_EQ(AdsEvents(), (std::vector<std::string>{"Videos=Tap_UseHelper", "Videos=HelperPlay", "Videos=Play_UseHelper",
                                                   "Videos=Success_UseHelper"}));

  // 90 s after the game began, but only 84 s after the ad: the cooldown holds.
  Run(84);
  // Cleared so that the cooldown line found below can only come from this request.
  log.lines.clear();
  ad->TryTriggerInterAd(ADTriggerPoint::CollectMoneyStack);
  EXPECT_TRUE(log.Has(LogLevel::Info, ADComponent::kCooldownLog));
  EXPECT_EQ(Triggers(), 0u);
  EXPECT_TRUE(ad->IsRewardedAdReady()) << "the next rewarded ad was loaded";
}

TEST_F(AdPolicyTest, ARewardedAdClosedEarlyPaysNothingAndLoadsTheNextOne) {
  StartAds();
  ShowRewarded(ADTriggerPoint::IncomeBonus);
  Run(1.2f);
  // Closed after 1.2 s, before the ad has been watched to its end. The expected events therefore
  // stop at the play event and have no success entry.
  Network().PressClose();
  Run(2 * kFrame);
  EXPECT_FALSE(ad->AdViewShowing());
  // Two frames are enough to handle the close but not to load another ad; that takes the 0.5 s run
  // next.
  EXPECT_FALSE(ad->IsRewardedAdReady());
  Run(0.5f);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(ad->IsRewardedAdReady());
  EXPECT_EQ(AdsEvents(),
            (std::vector<std::string>{"Videos=Tap_IncomeBonus", "Videos=IncomeBonusPlay", "Videos=Play_IncomeBonus"}));
}

TEST_F(AdPolicyTest, OfTwoInterstitialRequests30SecondsApartOnlyTheFirstShows) {
  FinishFirstGuide();
  StartAds();
  // The periodic check asks once the 90 s have passed, behind the ad-break notice.
  Run(89.8f);
  // With the 31 frames of StartAds about 90.3 s have passed. The notice is already up, but the
  // trigger event follows only after a short delay, within the next second.
  EXPECT_EQ(Triggers(), 0u);
  EXPECT_EQ(adBreaks, std::vector<bool>{true});
  Run(1.0f);
  ASSERT_EQ(Triggers(), 1u);
  EXPECT_EQ(Network().Screen().kind, game::LocalAdKind::Interstitial);
  Run(3.0f);
  Network().PressClose();
  Run(0.5f);
  EXPECT_EQ(interstitialClosedEvents, 1);
  // The notice goes 0.3 s after each result, the open and the close.
  EXPECT_EQ(adBreaks, (std::vector<bool>{true, false, false}));

  Run(25);
  log.lines.clear();
  // Asked about 25.5 s after the close. The run of 2 s then leaves time for a delayed trigger to
  // show, and the event list must still hold just the first ad.
  ad->TryTriggerInterAd(ADTriggerPoint::PlayerStayIdle);
  Run(2);
  EXPECT_TRUE(log.Has(LogLevel::Info, ADComponent::kCooldownLog));
  EXPECT_EQ(AdsEvents(), (std::vector<std::string>{"Interstitial=Trigger_Interval90s", "Interstitial=Play_Interval90s",
                                                   "Interstitial=Finish_Interval90s"}));
}

TEST_F(AdPolicyTest, NoInterstitialIsAskedForDuringAGuideStep) {
  FinishFirstGuide();
  // The first guide is finished and the run below goes past the 90 s, so the guide step is the one
  // reason left for holding interstitials back.
  guideStep = true;
  StartAds();
  Run(100);
  log.lines.clear();
  for (ADTriggerPoint point :
       {ADTriggerPoint::PlayerStayIdle, ADTriggerPoint::CollectMoneyStack, ADTriggerPoint::CloseUpgradeView}) {
    ad->TryTriggerInterAd(point);
  }
  Run(2);
  // At least three, one for each request; other info lines may be among them.
  EXPECT_GE(log.Count(LogLevel::Info), 3u);
  EXPECT_TRUE(log.Has(LogLevel::Info, ADComponent::kGuideLog));
  EXPECT_EQ(Triggers(), 0u);
  EXPECT_TRUE(adBreaks.empty());

  guideStep = false;
  // The same request passes as soon as the flag is down, without any further waiting for a
  // cooldown. The 1.1 s cover the notice shown ahead of the ad.
  ad->TryTriggerInterAd(ADTriggerPoint::PlayerStayIdle);
  Run(1.1f);
  EXPECT_EQ(Triggers(), 1u) << "the guide held it back, not the cooldown";
}

TEST_F(AdPolicyTest, ThePeriodicInterstitialWaitsForTheFirstGuideAndComes90SecondsAfterIt) {
  StartAds();
  // Runs well past the interval to show that time before the first guide's end does not count.
  // After the guide, 88 s are still too few and 92 s are enough.
  Run(200);
  EXPECT_EQ(Triggers(), 0u);
  FinishFirstGuide();
  Run(88);
  EXPECT_EQ(Triggers(), 0u);
  Run(4);
  EXPECT_EQ(AdsEvents(),
            (std::vector<std::string>{"Interstitial=Trigger_Interval90s", "Interstitial=Play_Interval90s"}));
}

TEST_F(AdPolicyTest, AFailingFillEndsTheLoadingViewsWaitWithTheLoadingFailedToast) {
  // With a fill rate of 0 the loads fail, so a request for an ad finds none ready.
  settings.SetString("AdNetwork.fillRate", "0");
  settings.SetString("ADComponent.m_ShowLoadingView", "true");
  view = world.CreateGameObject("BuiltinView")->AddComponent<game::BuiltinViewComponent>();
  // The hooks read the ad component when they are called, so the view can be wired up here before
  // StartAds has created it.
  view->SetAdHooks(
      {[this] { return ad->IsRewardedAdReady(); }, [this](const std::string& text) { ad->ShowToast(text); }});
  StartAds();
  EXPECT_TRUE(log.Has(LogLevel::Info, "AD-> OnRewardedAdLoaded:False"));

  ShowRewarded(ADTriggerPoint::BuyShopItem);
  EXPECT_TRUE(view->IsAdLoading());
  // The wait must last at least 4.9 s, and the run after it allows one more second for the toast
  // to come.
  Run(4.9f);
  EXPECT_TRUE(toasts.empty());
  // The view's polls each wait for the frame after their 0.2 s.
  Run(1.0f);
  EXPECT_EQ(toasts, std::vector<std::string>{"Loading failed! Please try again later."});
  EXPECT_FALSE(view->IsAdLoading());
  EXPECT_EQ(paid, 0);
  // Only the tap is recorded, because no ad was ever played.
  EXPECT_EQ(AdsEvents(), std::vector<std::string>{"Videos=Tap_BuyShopItem"});
  // Failed loads are tried again, as long as they fail.
  Run(10);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Reload Reward AD..."));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Reload Interstitial AD..."));
}

TEST_F(AdPolicyTest, WithoutTheLoadingViewAMissingAdIsAToastAtOnce) {
  settings.SetString("AdNetwork.fillRate", "0");
  StartAds();
  ShowRewarded(ADTriggerPoint::StarterBonus);
  // Checked before any frame has run: without the loading view the answer comes inside the call.
  // The 6 s afterwards show that no late reward follows.
  EXPECT_EQ(toasts, std::vector<std::string>{"Sponsor on the road~"});
  Run(6);
  EXPECT_EQ(paid, 0);
}

TEST_F(AdPolicyTest, TheLoadingViewShowsTheAdAsSoonAsItIsReady) {
  settings.SetString("ADComponent.m_ShowLoadingView", "true");
  // StartAds covers about half a second of this latency, so the ad is still missing when it is
  // asked for. The remaining second or so fits into the 1.2 s run, after which the ad must be on
  // screen.
  settings.SetString("AdNetwork.loadLatency", "1.5");
  view = world.CreateGameObject("BuiltinView")->AddComponent<game::BuiltinViewComponent>();
  view->SetAdHooks(
      {[this] { return ad->IsRewardedAdReady(); }, [this](const std::string& text) { ad->ShowToast(text); }});
  StartAds();
  ShowRewarded(ADTriggerPoint::SendFull);
  Run(1.2f);
  EXPECT_EQ(Network().Screen().kind, game::LocalAdKind::Rewarded);
  EXPECT_FALSE(view->IsAdLoading());
  EXPECT_EQ(AdsEvents(),
            (std::vector<std::string>{"Videos=Tap_SendFull", "Videos=SendFullPlay", "Videos=Play_SendFull"}));
}

TEST_F(AdPolicyTest, SkippingAdsPaysAndClosesAtOnceWithoutAnAd) {
  settings.SetString("ADComponent.m_SkipAd", "true");
  StartAds();
  ShowRewarded(ADTriggerPoint::UseAdsGuard);
  // Paid inside the call, with no frame in between, unlike a real ad, which pays in the frame
  // after its close.
  EXPECT_EQ(paid, 1);
  std::vector<ADResult> results;
  ad->ShowInterstitialAd(ADTriggerPoint::LevelUp, [&results](ADResult r) { results.push_back(r); });
  // The caller hears only the close, with no opening before it, so code that waits for the end
  // still goes on.
  EXPECT_EQ(results, std::vector<ADResult>{ADResult::Close});
  Run(1);
  EXPECT_FALSE(Network().Screen().adShown());
  EXPECT_TRUE(AdsEvents().empty());
}

TEST_F(AdPolicyTest, AnInterstitialShownWithoutAnAdLoadsOneAndLetsTheNextRequestComeEarly) {
  settings.SetString("AdNetwork.fillRate", "0");
  StartAds();
  Run(10);
  std::vector<ADResult> results;
  ad->ShowInterstitialAd(ADTriggerPoint::EarnCash, [&results](ADResult r) { results.push_back(r); });
  // The failed attempt still moves the time of the last ad, but sets it back by the head start.
  // The next request therefore has to wait for only the rest of the cooldown.
  EXPECT_NEAR(ad->lastShowAdTime(), ad->now() - ADComponent::kCooldownHeadStart, 1e-4);
  Run(1);
  // No result is reported when there was nothing to show, although the trigger event has been
  // recorded.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(AdsEvents(), std::vector<std::string>{"Interstitial=Trigger_EarnCash"});
}

TEST_F(AdPolicyTest, ConfigRowsConfigureThePolicyAndSettingsWinOverThem) {
  configRows["ADComponent.interstitialAdInterval"] = "20";
  configRows["ADComponent.m_LoadingTimeout"] = "7";
  // The same name is set in both places: the row says 7, the setting says 3, and 3 is expected to
  // win. The interval has a row alone, so its 20 is taken.
  settings.SetString("ADComponent.m_LoadingTimeout", "3");
  configRows["ADComponent.m_ReloadingAdInterval"] = "soon";
  StartAds();
  ad->ShowRewardedAd(ADTriggerPoint::UseHelper, nullptr);
  EXPECT_EQ(ad->config().interstitialAdInterval, 20);
  EXPECT_EQ(ad->config().m_LoadingTimeout, 3);
  EXPECT_EQ(ad->config().m_ReloadingAdInterval, 10) << "an unreadable value keeps the default";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"ADComponent.m_ReloadingAdInterval", "soon"}));
}

TEST_F(AdPolicyTest, TheStorePageAndThePolicyOpenAsAddressesAndGoingToTheBackgroundQuits) {
  configRows["POLICY_ANDROID"] = "https://arena-idle.example/privacy";
  StartAds();
  ad->OpenAppstore();
  ad->OpenPolicy();
  ad->MoveTaskToBack();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"market://details?id=com.arenaidle.game", "https://arena-idle.example/privacy"}));
  EXPECT_EQ(quits, 1);
  // With the row gone there is no address to open. The call warns and leaves the list of opened
  // addresses at two.
  configRows.clear();
  ad->OpenPolicy();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "No privacy policy address in config 'POLICY_ANDROID'."));
  EXPECT_EQ(opened.size(), 2u);
}

// The analytics point a rewarded ad's start reports, by trigger point.
struct PlayEventCase {
  ADTriggerPoint point;
  const char* playEvent;  // empty: none
};

// Takes only the parameter interface, because AdPolicyTest already derives from the test class;
// TestWithParam would bring in a second copy of that base.
class RewardedPlayEventTest : public AdPolicyTest, public ::testing::WithParamInterface<PlayEventCase> {};

TEST_P(RewardedPlayEventTest, ReportsThePlayPointOfItsTrigger) {
  StartAds();
  ShowRewarded(GetParam().point);
  // One frame is enough for the play events to be recorded.
  Run(kFrame);
  std::string name(engine::EnumName(GetParam().point));
  std::vector<std::string> expected{"Videos=Tap_" + name};
  // Tests the first character, which is the terminator for an empty text. BuyAdsBusStop is such a
  // case and expects just its tap and play entries, while UseHelper has "HelperPlay" between them.
  if (*GetParam().playEvent) expected.push_back(std::string("Videos=") + GetParam().playEvent);
  expected.push_back("Videos=Play_" + name);
  EXPECT_EQ(AdsEvents(), expected);
}

// The tests are named after the enum values, so a trigger point may appear only once in this
// table.
INSTANTIATE_TEST_SUITE_P(TriggerPoints, RewardedPlayEventTest,
                         ::testing::Values(PlayEventCase{ADTriggerPoint::UseHelper, "HelperPlay"},
                                           PlayEventCase{ADTriggerPoint::StarterBonus, "StarterBonusPlay"},
                                           PlayEventCase{ADTriggerPoint::IncomeBonus, "IncomeBonusPlay"},
                                           PlayEventCase{ADTriggerPoint::UseAdsGuard, "GuardPlay"},
                                           PlayEventCase{ADTriggerPoint::SendFull, "SendFullPlay"},
                                           PlayEventCase{ADTriggerPoint::TakeFull, "TakeFullPlay"},
                                           PlayEventCase{ADTriggerPoint::BuyShopItem, "StoreItemPlay"},
                                           PlayEventCase{ADTriggerPoint::BuyAdsHireBld, "HirePlay"},
                                           PlayEventCase{ADTriggerPoint::BuyPetShopItem, "PetStoreItemPlay"},
                                           PlayEventCase{ADTriggerPoint::BuyAdsBusStop, ""},
                                           PlayEventCase{ADTriggerPoint::OfflineBonus, ""}),
                         [](const ::testing::TestParamInfo<PlayEventCase>& info) {
                           return std::string(engine::EnumName(info.param.point));
                         });

}  // namespace
