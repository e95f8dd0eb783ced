/*
 * Boots the whole game headless on a fresh save folder and checks what ads lead to: when a reward
 * is paid, what the player is told when no ad loads, and that two equal runs log the same
 * analytics. The fixture answers the consent question and then steps the host by fixed frames, so
 * each wait is a count of frames and not wall-clock time. The last test does without the fixture
 * because it needs two hosts one after the other, each with its own save folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "framework/temp_folder.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/ads/analytics_event_log.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/ui/toast_tips.h"
#include "level_one_host.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBootFrames = 90;

app::CommandLine Headless(const TempFolder& save, std::vector<app::SettingOverride> settings = {}) {
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Info;
  options.settings = std::move(settings);
  return options;
}

// Whole headless runs with ads: nobody watches, so ads end by themselves, and a script closes
// them through the button a player would press.
class AdScenarioTest : public ::testing::Test {
 protected:
  void Boot(std::vector<app::SettingOverride> settings = {}) {
    host = std::make_unique<app::GameHost>(Headless(save, std::move(settings)));
    ASSERT_TRUE(game_test::AnswerConsent(*host));
    Frames(kBootFrames);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame(kFrame);
  }
  // Rounds to the nearest frame: 0.2 s gives 12. Without the added half, a quotient that comes out
  // just under a whole number would lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // Members are destroyed in reverse order, so the host goes before the save folder it was started
  // on and the log capture.
  LogCapture log;
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(AdScenarioTest, TheConsentEntryLogsThatTheDesktopHasNoConsentHelperAndStartUpGoesOn) {
  Boot();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, {"Consent:", "does not exist on the desktop"}));
  EXPECT_NE(dynamic_cast<game::MenuProcedure*>(game::GF::Fsm->currentProcedure()), nullptr);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
  EXPECT_TRUE(game::GF::AD->IsRewardedAdReady());
}

TEST_F(AdScenarioTest, AScriptClosingARewardedAdEarlyGetsNothingAndAnUnwatchedOneEndsByItselfAndPays) {
  Boot();
  int paid = 0;
  game::GF::AD->ShowRewardedAd(game::ADTriggerPoint::UseHelper, [&paid] { ++paid; });
  Seconds(1.5f);
  EXPECT_TRUE(game::GF::AD->AdViewShowing());
  ASSERT_TRUE(host->inputDriver().Click("AD_CLOSE"));
  Seconds(0.2f);
  EXPECT_FALSE(game::GF::AD->AdViewShowing());
  EXPECT_EQ(paid, 0);

  // Half a second for the next ad to load; the assertion below stops the test if none has.
  Seconds(0.5f);
  ASSERT_TRUE(game::GF::AD->IsRewardedAdReady());
  game::GF::AD->ShowRewardedAd(game::ADTriggerPoint::UseHelper, [&paid] { ++paid; });
  // 294 frames without pay, then 12 more: the unwatched ad must end and pay between 4.9 and 5.1 s
  // after the request.
  Seconds(4.9f);
  EXPECT_EQ(paid, 0);
  Seconds(0.2f);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(game::GF::AD->AdViewShowing());
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(AdScenarioTest, AFailingFillSettingEndsTheLoadingViewsWaitWithTheLoadingFailedToast) {
  Boot({{"AdNetwork.fillRate", 0}});
  EXPECT_FALSE(game::GF::AD->IsRewardedAdReady());
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "AD-> OnRewardedAdLoaded:False"));
  int paid = 0;
  game::GF::AD->ShowRewardedAd(game::ADTriggerPoint::StarterBonus, [&paid] { ++paid; });
  Frames(1);
  EXPECT_TRUE(game::GF::BuiltinView->IsAdLoading()) << "the config file asks for the loading view";
  Seconds(5.5f);
  EXPECT_FALSE(game::GF::BuiltinView->IsAdLoading());
  // Gathering the text of every loaded toast and comparing the whole list also proves that the
  // message is there just once.
  std::vector<std::string> toasts;
  for (framework::UIForm* form : game::GF::UI->GetAllLoadedUIForms()) {
    auto* toast = dynamic_cast<game::ToastTips*>(form->logic());
    if (toast && toast->toastText()) toasts.push_back(toast->toastText()->text);
  }
  EXPECT_EQ(toasts, std::vector<std::string>{"Loading failed! Please try again later."});
  EXPECT_EQ(paid, 0);
}

// Two runs with the same seed report the same analytics, ad for ad, whatever the SDK thread's
// timing: interstitials every few seconds with half of the loads failing, for a minute after the
// first guide (they wait for its end).
TEST(AdDeterminismTest, TwoRunsWithTheSameSeedLogTheSameAnalytics) {
  using Events = std::vector<std::pair<std::string, std::string>>;
  // Results go to an out parameter because ASSERT_ macros need a function that returns void. A
  // failure leaves only this lambda, so the calls below are wrapped to stop the test as well.
  auto run = [](Events& events) {
    TempFolder save;
    app::CommandLine options = Headless(save, {{"ADComponent.interstitialAdInterval", 4},
                                               {"AdNetwork.fillRate", 0.5f},
                                               {"AdNetwork.interstitialCountdown", 1}});
    options.logLevel = engine::LogLevel::Warning;
    {
      // The host ends with this block, before the event log is read, while the save folder lives
      // on until the lambda returns.
      app::GameHost host(options);
      ASSERT_TRUE(game_test::StartGame(host));
      ASSERT_TRUE(game_test::PlayThroughGuide(host));
      const double guideDone = host.world().time().unscaledTime;
      while (host.world().time().unscaledTime - guideDone < 60) host.Frame(kFrame);
      host.Quit();
    }
    for (const auto& e : game::AnalyticsEventLog(save.path()).ReadEvents()) events.emplace_back(e.name, e.parameters);
  };
  Events first, second;
  ASSERT_NO_FATAL_FAILURE(run(first));
  ASSERT_NO_FATAL_FAILURE(run(second));
  EXPECT_EQ(first, second);
  auto plays = std::count(first.begin(), first.end(),
                          std::pair<std::string, std::string>{"Ads", R"({"Interstitial":"Play_Interval90s"})"});
  // The label counted here says 90s although the runs set interstitialAdInterval to 4, so it does
  // not follow the setting.
  auto triggers = std::count(first.begin(), first.end(),
                             std::pair<std::string, std::string>{"Ads", R"({"Interstitial":"Trigger_Interval90s"})"});
  // Keeps the equality above from passing on two logs without interstitials.
  EXPECT_GT(plays, 2);
  EXPECT_GT(triggers, plays) << "some requests found no ad";
}

}  // namespace
