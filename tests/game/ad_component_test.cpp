/*
 * Drives the ad component from launch to loaded ads, first with a fake helper that records its
 * calls and their threads, then with the local mediation helper. Settings and config are filled in
 * before the component is made; Start initialises the helper, and a later Update acts on the SDK's
 * answer on the main thread and asks for the loads. Analytics are read back from the temporary
 * folder through a separate log object. The organic state is 0 while unknown, 1 for not organic
 * and 2 for organic.
 */
#include "game/ads/ad_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/ads/ad_helper_registry.h"
#include "game/ads/analytics_event_log.h"
#include "game/ads/mediation_sdk_helper.h"
#include "test_clock.h"

using engine::LogLevel;
using game::ADComponent;

namespace {

// Notes every call with the thread it came on; the test decides when the SDK is ready.
class FakeAdHelper final : public game::AdSdkHelper {
 public:
  void InitSdk(std::string key, std::string interAdKey, std::string rewardAdKey, std::string bannerAdKey,
               ResultAction sdkInitialized) override {
    Note("InitSdk " + key + " " + interAdKey + " " + rewardAdKey + " " + bannerAdKey);
    // The callback is handed on to the base class, because ReportInitialized goes through the
    // base's OnSdkInitialized and has nothing of its own to call.
    AdSdkHelper::InitSdk(key, interAdKey, rewardAdKey, bannerAdKey, std::move(sdkInitialized));
  }
  void LoadInterstitialAd() override { Note("LoadInterstitialAd"); }
  void LoadRewardedAd() override { Note("LoadRewardedAd"); }
  bool IsInterstitialReady() override { return false; }
  bool IsRewardedAdReady() override { return false; }
  void ShowInterstitialAd() override { Note("ShowInterstitialAd"); }
  void ShowRewardedAd() override { Note("ShowRewardedAd"); }
  void ShowBannerAd() override { Note("ShowBannerAd"); }
  void HideBannerAd() override { Note("HideBannerAd"); }
  void SetBannerBackgroundColor(const engine::Color&) override { Note("SetBannerBackgroundColor"); }
  bool UserPrivacyAccepted() override { return true; }

  // As an SDK does: from its own thread.
  void ReportInitialized() {
    // Joined at once, so the report is complete when the test goes on. What remains of the SDK's
    // behaviour is that the call comes from a foreign thread.
    std::thread([this] { OnSdkInitialized(true); }).join();
  }

  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

 private:
  // Both lists grow together, so an entry in one belongs to the entry at the same index in the
  // other.
  void Note(std::string call) {
    calls.push_back(std::move(call));
    threads.push_back(std::this_thread::get_id());
  }
};

class ADComponentTest : public ::testing::Test {
 protected:
  std::unique_ptr<ADComponent> Make() {
    return std::make_unique<ADComponent>(settings, config, folder.path(), clock.Clock());
  }
  // A component with the fake helper given to it, started.
  std::unique_ptr<ADComponent> Started() {
    auto ad = Make();
    auto helper = std::make_unique<FakeAdHelper>();
    // The raw pointer is taken before ownership moves to the component, and can be used only as
    // long as that component keeps the helper.
    fake = helper.get();
    // Has to come before Start, which otherwise makes a helper from the configured type name.
    ad->SetCustomADHelper(std::move(helper));
    ad->Start();
    return ad;
  }
  std::vector<game::AnalyticsEventRecord> Events() { return game::AnalyticsEventLog(folder.path()).ReadEvents(); }

  LogCapture log;
  TempFolder folder;
  framework::SettingsStore settings;
  TestClock clock;
  game::AdConfig config;
  FakeAdHelper* fake = nullptr;
};

TEST_F(ADComponentTest, StartReportsTheLaunchToTheEventLog) {
  auto ad = Started();
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "LaunchGame");
  // Compared as parsed JSON, so spacing and key order do not matter here, unlike the exact text
  // checked for the second event below.
  EXPECT_EQ(nlohmann::json::parse(events[0].parameters),
            (nlohmann::json{{"description", "How many times player launch this game"}}));
  // The stamp comes from the test clock given at construction, which is why an exact text can be
  // expected.
  EXPECT_EQ(events[0].time, "2026-12-18T12:00:00.000Z");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "analytics.db"));

  ad->SendEvent("Unlock", {{"Value", "1-3"}});
  events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].parameters, R"({"Value":"1-3"})");
}

TEST_F(ADComponentTest, AllInitiatedOnlyOnceTheHelperReportsReady) {
  settings.SetString("ADComponent.m_AdKey", "85460dcd");
  config.m_InterAdUnitId = "inter-unit";
  config.m_RewardAdUnitId = "reward-unit";
  config.m_BannerAdUnitId = "banner-unit";
  auto ad = Started();
  // The app key comes from the settings and the three unit ids from the config, so this one line
  // shows both sources reaching the helper in the right order.
  ASSERT_EQ(fake->calls, (std::vector<std::string>{"InitSdk 85460dcd inter-unit reward-unit banner-unit"}));
  EXPECT_FALSE(ad->CheckAllInitiated());
  ad->Update(0.1f, 0.1f);
  EXPECT_FALSE(ad->CheckAllInitiated());

  fake->ReportInitialized();
  // Readiness is visible as soon as the SDK has reported, while the follow-up calls to the helper
  // are held until the next Update.
  EXPECT_TRUE(ad->CheckAllInitiated());
  EXPECT_EQ(fake->calls.size(), 1u) << "the SDK's answer waits for the main thread";

  ad->Update(0.1f, 0.1f);
  EXPECT_EQ(fake->calls,
            (std::vector<std::string>{"InitSdk 85460dcd inter-unit reward-unit banner-unit", "SetBannerBackgroundColor",
                                      "LoadInterstitialAd", "LoadRewardedAd"}));
  // The report came from another thread, yet the helper was called on the test's own thread
  // throughout.
  for (auto id : fake->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ADComponentTest, WithoutAHelperNothingStartsButTheError) {
  config.m_ADHelperTypeName = "NoSuchHelper";
  auto ad = Make();
  // Drops what construction logged, so that the count below covers Start alone.
  log.lines.clear();
  ad->Start();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Can not create AD helper."));
  EXPECT_TRUE(Events().empty());
  // Reading the events just above must not create the database either, since the file is expected
  // to be missing after it.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "analytics.db"));

  // After a failed start the calls below do nothing and add no log line, so the count is still 1
  // at the end.
  ad->Update(1.0f, 1.0f);
  ad->ShowBannerAd();
  ad->OnApplicationPause(false);
  EXPECT_EQ(ad->helper(), nullptr);
  EXPECT_FALSE(ad->CheckAllInitiated());
  EXPECT_FALSE(ad->IsRewardedAdReady());
  EXPECT_FALSE(ad->IsInterstitialAdReady());
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ADComponentTest, TheHelperIsMadeFromItsTypeName) {
  FakeAdHelper* made = nullptr;
  // The registry outlives this test and the factory captures a local by reference, so the entry
  // has to be taken out again before the test returns. Registering null under the same name does
  // that, as the last check confirms.
  game::AdHelperRegistry::Register("FakeAdHelper", [&made] {
    auto helper = std::make_unique<FakeAdHelper>();
    made = helper.get();
    return helper;
  });
  config.m_ADHelperTypeName = "FakeAdHelper";
  auto ad = Make();
  ad->Start();
  game::AdHelperRegistry::Register("FakeAdHelper", nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ad->helper(), made);
  EXPECT_FALSE(game::AdHelperRegistry::Has("FakeAdHelper"));
}

TEST_F(ADComponentTest, ReturningFromTheBackgroundConnectsAttributionAgain) {
  auto ad = Started();
  // Counts the connections logged so far: one from Start, none for going to the background, and a
  // second for coming back.
  auto connects = [&] {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [](const auto& line) { return line.second.starts_with("Attribution: connected"); });
  };
  EXPECT_EQ(connects(), 1);
  ad->OnApplicationPause(true);
  EXPECT_EQ(connects(), 1);
  ad->OnApplicationPause(false);
  EXPECT_EQ(connects(), 2);
}

TEST_F(ADComponentTest, SettingTheOrganicStateStoresIt) {
  auto ad = Started();
  EXPECT_TRUE(ad->IsOrganic()) << "unknown counts as organic";
  ad->SetIsOrganic(false);
  EXPECT_FALSE(ad->IsOrganic());
  EXPECT_EQ(ad->organic_state(), 1);
  // The default passed in is the opposite of the expected value, so the check can pass only if the
  // value was really stored. The one for true below works the same way.
  EXPECT_FALSE(settings.GetBool("IsOrganic", true));
  ad->SetIsOrganic(true);
  EXPECT_EQ(ad->organic_state(), 2);
  EXPECT_TRUE(settings.GetBool("IsOrganic", false));
}

TEST_F(ADComponentTest, AStoredOrganicStateIsKnownAtOnce) {
  for (bool stored : {true, false}) {
    settings.SetBool("IsOrganic", stored);
    auto ad = Started();
    int completions = 0;
    int progress = 0;
    // With a stored state the completion runs inside the call and no progress is reported. The
    // Update of 2 s afterwards goes past the 1 s wait and must neither complete again nor count as
    // a timeout.
    ad->RequestOrganicState(
        1.0f, [&](float) { ++progress; }, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ad->organic_state(), stored ? 2 : 1);
    ad->Update(2.0f, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, 0);
    EXPECT_FALSE(ad->organicOutTime());
  }
}

TEST_F(ADComponentTest, AnUnknownOrganicStateTurnsOrganicWhenTheWaitRunsOut) {
  auto ad = Started();
  std::vector<float> progress;
  int completions = 0;
  ad->RequestOrganicState(
      1.0f, [&](float p) { progress.push_back(p); }, [&] { ++completions; });
  EXPECT_EQ(ad->organic_state(), 0);
  // Nine frames of 0.1 s make 0.9 s, just short of the 1 s wait, so nothing is completed or stored
  // yet. The four frames after that go to 1.3 s and leave room for rounding.
  for (int frame = 0; frame < 9; ++frame) ad->Update(0.1f, 0.1f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(settings.HasSetting("IsOrganic"));
  for (int frame = 0; frame < 4; ++frame) ad->Update(0.1f, 0.1f);

  ASSERT_EQ(progress.size(), 4u);
  // Progress comes every 0.2 s as a share of the wait: 0.2, 0.4, 0.6 and 0.8. The end of the wait
  // is told by the completion, not by a fifth progress call.
  for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], 0.2f * (i + 1), 1e-5f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ad->organic_state(), 2);
  EXPECT_TRUE(ad->organicOutTime());
  // The state assumed at the timeout is stored like a real answer, so a later launch would find it
  // as known.
  EXPECT_TRUE(settings.GetBool("IsOrganic", false));
  ad->Update(1.0f, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(ADComponentTest, TheLocalMediationSdkStartsWithTheGameClockAndLoadsBothAds) {
  settings.SetString("ADComponent.m_AdKey", "85460dcd");
  auto ad = Make();
  ad->Start();
  auto* helper = dynamic_cast<game::MediationSdkHelper*>(ad->helper());
  ASSERT_NE(helper, nullptr) << "the default helper";
  EXPECT_EQ(helper->SdkKey(), "85460dcd");

  // However long the wall clock runs, the SDK waits for the game's frames.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(ad->CheckAllInitiated());
  // An Update of zero length is enough to start the SDK, since it needs a frame and not an amount
  // of time.
  ad->Update(0, 0);
  ASSERT_TRUE(ad->CheckAllInitiated());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Local ad network: started with app key '85460dcd'."));
  // The loads take 0.5 s of game time: after 0.4 s the rewarded ad is still missing, and 0.1 s
  // more makes both kinds ready.
  ad->Update(0.4f, 0.4f);
  EXPECT_FALSE(ad->IsRewardedAdReady());
  ad->Update(0.1f, 0.1f);
  EXPECT_TRUE(ad->IsRewardedAdReady());
  EXPECT_TRUE(ad->IsInterstitialAdReady());
  EXPECT_TRUE(log.Has(LogLevel::Info, "AD-> OnInterstitialAdLoaded:True"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "AD-> OnRewardedAdLoaded:True"));
}

}  // namespace
