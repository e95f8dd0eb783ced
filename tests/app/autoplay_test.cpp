#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/temp_folder.h"
#include "game/ads/ad_component.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/ui/ui_extension.h"
#include "game/world/level_entity.h"

namespace {

app::RunReport Play(const std::string& saveFolder, double seconds) {
  app::CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.saveDir = saveFolder;
  options.logLevel = engine::LogLevel::Warning;
  app::GameHost host(options);
  while (host.world().time().unscaledTime < seconds) host.Frame(static_cast<float>(options.dt));
  return host.Report();
}

// The built-in player starts the game from the menu by itself, buys the stop with the starting
// money, pays the dorm and the room with the people it brings, and earns money from the room;
// the report says when each was bought.
TEST(AutoplayTest, PlaysTheFirstLoopFromStopToMoney) {
  TempFolder save;
  app::RunReport report = Play(save.path().string(), 120);
  EXPECT_EQ(report.procedure, "GameProcedure");
  ASSERT_TRUE(report.unlock_times);
  for (const char* name : {"BusStop_1", "Dorm_1", "GameRoom_A"}) {
    ASSERT_TRUE(report.unlock_times->count(name)) << name;
    EXPECT_GT(report.unlock_times->at(name), 0) << name;
  }
  EXPECT_LT(report.unlock_times->at("BusStop_1"), report.unlock_times->at("Dorm_1"));
  EXPECT_LT(report.unlock_times->at("Dorm_1"), report.unlock_times->at("GameRoom_A"));
  EXPECT_FALSE(report.unlock_times->count("Block_1")) << "the open first block was not bought in this run";
  ASSERT_TRUE(report.earned);
  EXPECT_GT(*report.earned, 0) << "the room paid";
  EXPECT_EQ(report.errors, std::vector<std::string>{});
}

TEST(AutoplayTest, TheSameRunPlaysTheSameWay) {
  TempFolder first, second;
  app::RunReport a = Play(first.path().string(), 60);
  app::RunReport b = Play(second.path().string(), 60);
  EXPECT_EQ(a.unlock_times, b.unlock_times);
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.earned, b.earned);
}

// The kiosk's hire panel lists its offers; the built-in player presses a row once it has money
// to spare, and a press that spent nothing is not repeated every frame while the panel stays.
TEST(AutoplayHireTest, HiresOnThePanelWithSpareMoneyAndPressesARefusedRowOnce) {
  struct Case {
    int money;
    bool presses;
  };
  // No rewarded ad is ready, so the income offer the HUD makes on open does not draw the player
  // away from the panel.
  game::HudAds::SetNetwork({[] { return false; }, {}, {}});
  for (const Case c : {Case{100000, true}, Case{0, false}}) {
    TempFolder save;
    app::CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    app::GameHost host(options);
    while (!game::LevelEntity::Instance || !game::LevelEntity::Instance->IsStart) host.Frame(1.0f / 60);
    std::map<int, int> pressesByOffer;
    const int shop = 0;  // stands for the kiosk; no live shop, so a press charges nothing
    framework::EventSubscription hires =
        game::GF::Event->Subscribe<game::PlayerEventArgs>([&](const void* sender, const game::PlayerEventArgs& e) {
          const int* offer = e.Data<int>();
          if (sender == &shop && e.Is(game::PlayerEventType::BuyFollower) && offer) ++pressesByOffer[*offer];
        });
    game::GF::UserData->SetMONEY(c.money);
    game::GF::Event->Fire(&shop, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerShopPanel, true));
    for (int i = 0; i < 180; ++i) {
      game::GF::UserData->SetMONEY(c.money);
      host.Frame(1.0f / 60);
    }
    game::GF::Event->Unsubscribe(hires);
    EXPECT_EQ(!pressesByOffer.empty(), c.presses) << "money " << c.money;
    for (auto [offer, presses] : pressesByOffer) EXPECT_EQ(presses, 1) << "offer " << offer;
  }
  game::HudAds::SetNetwork({});
}

// A windowed run has somebody at the screen, so its ads wait to be closed; a headless run with
// the network told so plays the same way.
class AutoplayAdTest : public ::testing::Test {
 protected:
  void Boot(bool autoplay) {
    app::CommandLine options;
    options.headless = true;
    options.autoplay = autoplay;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    options.settings.push_back({"ADComponent.unattended", false});
    host = std::make_unique<app::GameHost>(options);
    // The built-in player answers the consent screen itself; without it the test does.
    if (!autoplay) {
      ASSERT_TRUE(game_test::AnswerConsent(*host));
    }
    for (int i = 0; i < 600 && !Playing(); ++i) host->Frame(kFrame);
  }
  bool Playing() const { return game::LevelEntity::Instance && game::LevelEntity::Instance->IsStart; }
  // Plays on while the ad shows; the unscaled seconds it stayed up, at most `seconds`.
  double WhileTheAdShows(double seconds) {
    const double from = host->world().time().unscaledTime;
    while (game::GF::AD->AdViewShowing() && host->world().time().unscaledTime - from < seconds) host->Frame(kFrame);
    return host->world().time().unscaledTime - from;
  }
  void ShowRewardedAd() {
    ASSERT_TRUE(game::GF::AD->IsRewardedAdReady());
    game::GF::AD->ShowRewardedAd(game::ADTriggerPoint::UseHelper, [this] { ++paid; });
    host->Frame(kFrame);
    ASSERT_TRUE(game::GF::AD->AdViewShowing());
  }

  static constexpr float kFrame = 1.0f / 60;
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  int paid = 0;
};

TEST_F(AutoplayAdTest, NobodyAtTheScreenLeavesTheAdStanding) {
  Boot(false);
  host->world().input().PressPointer({270, 480});
  host->Frame(kFrame);
  host->world().input().ReleasePointer({270, 480});
  for (int i = 0; i < 10; ++i) host->Frame(kFrame);
  ASSERT_TRUE(Playing());
  ShowRewardedAd();
  EXPECT_GE(WhileTheAdShows(8), 8) << "the network waits for a close, or this test proves nothing";
}

// The corner cross shows from the first second on and would close the ad for nothing; the
// built-in player waits for the countdown, closes the complete ad, gets the reward and plays on.
TEST_F(AutoplayAdTest, ARewardedAdIsWatchedToItsEndThenClosedAndPlayGoesOn) {
  Boot(true);
  ASSERT_TRUE(Playing());
  for (int i = 0; i < 120; ++i) host->Frame(kFrame);
  ShowRewardedAd();
  const double shown = WhileTheAdShows(10);
  EXPECT_GE(shown, 4.9) << "closed before its countdown ended";
  EXPECT_LT(shown, 6.0) << "left standing after it was complete";
  EXPECT_EQ(paid, 1);

  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  const engine::Vector3 before = player->transform().position();
  for (int i = 0; i < 300; ++i) host->Frame(kFrame);
  EXPECT_GT(glm::distance(before, player->transform().position()), 1.0f) << "the player walks on after the ad";
}

}  // namespace

namespace {

// The built-in player closes the dialogs that stand in its way without asking anything of the
// level: the ratings offer (which pauses the game) and the settings.
TEST(AutoplayFormsTest, ClosesTheRatingsAndTheSettingsDialogs) {
  TempFolder save;
  app::CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Warning;
  app::GameHost host(options);
  auto playing = [] { return game::LevelEntity::Instance && game::LevelEntity::Instance->IsStart; };
  for (int i = 0; i < 900 && !playing(); ++i) host.Frame(1.0f / 60);
  ASSERT_TRUE(playing()) << "the built-in player agreed to the terms and started the game";
  for (game::UIViews view : {game::UIViews::RatingsDialog, game::UIViews::SettingDialog}) {
    SCOPED_TRACE(static_cast<int>(view));
    game::UIExtension::ShowDialog(view);
    for (int i = 0; i < 30; ++i) host.Frame(1.0f / 60);
    ASSERT_TRUE(game::UIExtension::HasUIForm(view));
    for (int i = 0; i < 180 && game::UIExtension::HasUIForm(view); ++i) host.Frame(1.0f / 60);
    EXPECT_FALSE(game::UIExtension::HasUIForm(view));
    for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60);
    EXPECT_FALSE(host.framework().base().IsGamePaused());
  }
}

}  // namespace
