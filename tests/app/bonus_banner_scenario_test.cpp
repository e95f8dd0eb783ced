// The HUD's bonus banners on level 1 once its guide is played through: the one-time starter
// offer, the income offer after it, the multipliers they put on every game room and their
// countdowns, with rewarded ads answered by a stand-in network.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/ads/analytics_event_log.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/ui/bonus_banner.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/util/valuer.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

using game::BonusBanner;

using game_test::kDt;
// Long waits step in coarser frames; the countdowns count game seconds either way.
constexpr float kLongDt = 0.1f;

class BonusBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Not ready for the built-in player, which would take the offers itself while it plays the guide.
    game::HudAds::SetNetwork({[] { return false; },
                              [this](game::ADTriggerPoint p, std::function<void()> onRewarded) {
                                // The request is recorded even when nothing is paid. The reward
                                // runs inside the call, so tests can check its effects right after
                                // a button click, without running a frame.
                                rewarded.push_back(p);
                                if (grant && onRewarded) onRewarded();
                              },
                              [](game::ADTriggerPoint) {}});
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    // The guide's end brings the starter offer.
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    // Gives the starter banner time to slide in.
    Run(1);
    hud = game::GameUIForm::Instance;
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(game::LevelEntity::Instance, nullptr);
    blocks = game::LevelEntity::Instance->BlocksManager();
    ASSERT_NE(blocks, nullptr);
    rooms = game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::GameRoomBase>(true);
    ASSERT_FALSE(rooms.empty());
    ASSERT_TRUE(Starter().banner() && Starter().timerText() && Starter().keepTimeText() && Income().timerText());
  }
  // The host goes first, while the network it may call still exists. The network must then be
  // replaced, because its callback holds this fixture and HudAds would keep it into the next test.
  void TearDown() override {
    host.reset();
    game::HudAds::SetNetwork({});
  }
  void Run(float seconds, float dt = kDt) {
    // Runs whole frames until their sum reaches `seconds`, so it can overrun by part of a frame.
    // Tests that cross a deadline therefore leave at least half a second of room.
    for (float t = 0; t < seconds; t += dt) host->Frame(dt);
  }
  void RunLong(float seconds) { Run(seconds, kLongDt); }
  const BonusBanner& Starter() const { return hud->starterBanner(); }
  const BonusBanner& Income() const { return hud->incomeBanner(); }
  // The bonus multipliers the level's rooms hold, each once.
  std::set<float> Multipliers() const {
    // Equal values collapse, so a set of one element proves that all rooms hold that same
    // multiplier; a room left out would add a second element.
    std::set<float> values;
    for (const game::GameRoomBase* room : rooms) values.insert(room->BonusMutli());
    return values;
  }
  // A label under an inactive parent counts as hidden, and so does a missing one.
  static bool Shown(const engine::ui::Text* label) { return label && label->gameObject().activeInHierarchy(); }
  // The "Videos" names of the bonus offers sent so far, in order.
  std::vector<std::string> OfferEvents() const {
    std::vector<std::string> names;
    for (const auto& e : game::AnalyticsEventLog(save.path()).ReadEvents()) {
      if (e.name != "Ads") continue;
      std::string video = nlohmann::json::parse(e.parameters).value("Videos", "");
      // Keeps names like "StarterBonusPop" and drops those with an underscore, such as
      // "StarterBonus_ADS". An event without "Videos" reads as an empty name and drops out as
      // well.
      if (video.find("Bonus") != std::string::npos && video.find('_') == std::string::npos) names.push_back(video);
    }
    return names;
  }

  bool grant = true;
  std::vector<game::ADTriggerPoint> rewarded;
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  // This and the pointers below are borrowed from the running game and must not be used once
  // `host` is reset.
  game::GameUIForm* hud = nullptr;
  game::GameBlocksManager* blocks = nullptr;
  std::vector<game::GameRoomBase*> rooms;
};

TEST_F(BonusBannerTest, TheStarterOfferComesOnceAndLeftAloneRunsOutWithoutTheIncomeOffer) {
  EXPECT_TRUE(Starter().IsShowing());
  // The flag is in the settings as soon as the offer has been shown, whether or not it was taken.
  EXPECT_TRUE(game::GF::Setting->GetBool(game::GameUIForm::kShowStarterBonusKey));
  EXPECT_TRUE(Starter().button()->enabled());
  EXPECT_TRUE(Shown(Starter().keepTimeText()));
  EXPECT_FALSE(Shown(Starter().timerText()));
  EXPECT_EQ(OfferEvents(), std::vector<std::string>{"StarterBonusPop"});

  // The offer counts from when it slid in, a moment after the guide's end.
  const std::string shown = Starter().keepTimeText()->text;
  ASSERT_EQ(shown.size(), 5u);
  // The text is MM:SS, so "04:58" gives 4 * 60 + 58 = 298. The size check above keeps both substr
  // calls in range.
  const int left = std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3));
  EXPECT_GT(left, 290);
  EXPECT_LE(left, 300);
  // Stops 1.5 s short of zero, then the next run goes 1 s past it, which leaves the banner time to
  // slide away.
  RunLong(static_cast<float>(left) - 1.5f);
  EXPECT_TRUE(Starter().IsShowing());
  EXPECT_NE(Starter().keepTimeText()->text, "00:00");
  RunLong(2.5f);
  EXPECT_EQ(Starter().keepTimeText()->text, "00:00");
  EXPECT_FALSE(Starter().IsShowing());
  EXPECT_FALSE(Income().IsShowing()) << "an offer let go brings no other";
  EXPECT_EQ(Multipliers(), std::set<float>{1});

  hud->ShowStarterBonus();
  Run(1);
  EXPECT_FALSE(Starter().IsShowing()) << "once per installation";
  EXPECT_EQ(OfferEvents(), std::vector<std::string>{"StarterBonusPop"});
}

TEST_F(BonusBannerTest, TakingTheStarterOfferGivesEveryRoomThirtyPercentForFourMinutesThenTheIncomeOffer) {
  hud->OnButtonClick(nullptr, "StarterBonus_ADS");
  EXPECT_EQ(rewarded, std::vector<game::ADTriggerPoint>{game::ADTriggerPoint::StarterBonus});
  EXPECT_EQ(Multipliers(), std::set<float>{1.3f});
  EXPECT_EQ(Starter().timerText()->text, "04:00");
  EXPECT_TRUE(Shown(Starter().timerText()));
  EXPECT_FALSE(Shown(Starter().keepTimeText()));
  EXPECT_FALSE(Starter().button()->enabled()) << "one bonus per tap";
  // The network pays inside the call, so the success is logged ahead of the tap.
  EXPECT_EQ(OfferEvents(), (std::vector<std::string>{"StarterBonusPop", "StarterBonusSuccess", "StarterBonusTap"}));

  RunLong(120);
  EXPECT_EQ(Starter().timerText()->text, "02:00");
  EXPECT_EQ(Multipliers(), std::set<float>{1.3f});
  // 120 + 120.5 s is half a second past the four minutes: the bonus is already off while the
  // banner still stands.
  RunLong(120.5f);
  EXPECT_EQ(Starter().timerText()->text, "00:00");
  EXPECT_EQ(Multipliers(), std::set<float>{1});
  EXPECT_TRUE(Starter().IsShowing()) << "it reads 00:00 a second before it leaves";
  EXPECT_FALSE(Income().IsShowing());

  Run(2);
  EXPECT_FALSE(Starter().IsShowing());
  EXPECT_TRUE(Income().IsShowing());
  EXPECT_TRUE(Income().button()->enabled());
  EXPECT_FALSE(Shown(Income().timerText()));
  EXPECT_EQ(OfferEvents().back(), "IncomeBonusPop");
}

TEST_F(BonusBannerTest, TheTwoBonusesNeverAddUp) {
  hud->OnButtonClick(nullptr, "StarterBonus_ADS");
  ASSERT_EQ(Multipliers(), std::set<float>{1.3f});
  // Starts the income bonus directly, without an ad, while the starter bonus is still running.
  hud->BeginIncomeBonusTimer();
  // The later bonus replaces the earlier one: 1.2, neither 1.5 from adding the two nor 1.56 from
  // multiplying them.
  EXPECT_EQ(Multipliers(), std::set<float>{1.2f});
  EXPECT_EQ(Income().timerText()->text, "04:00");
  Run(1);
  EXPECT_FALSE(Starter().IsShowing()) << "the starter banner gives way";
  RunLong(241);
  EXPECT_EQ(Multipliers(), std::set<float>{1}) << "the starter bonus does not come back";
}

TEST_F(BonusBannerTest, TheIncomeOfferComesBackAMinuteAfterItsBonusEnded) {
  hud->ShowIncomeBonus();
  Run(1);
  hud->OnButtonClick(nullptr, "IncomeBonus_ADS");
  EXPECT_EQ(rewarded.back(), game::ADTriggerPoint::IncomeBonus);
  EXPECT_EQ(Multipliers(), std::set<float>{1.2f});
  EXPECT_FALSE(Income().button()->enabled());
  // Half a second past the 240 s bonus. The waits below add 2, 57 and 2 s, so the offer is still
  // away 59.5 s after the bonus ended and back at 61.5 s.
  RunLong(240.5f);
  EXPECT_EQ(Income().timerText()->text, "00:00");
  EXPECT_EQ(Multipliers(), std::set<float>{1});
  RunLong(2);
  EXPECT_FALSE(Income().IsShowing());

  RunLong(57);
  EXPECT_FALSE(Income().IsShowing());
  RunLong(2);
  EXPECT_TRUE(Income().IsShowing());
  Run(1);
  EXPECT_TRUE(Income().button()->enabled());
  EXPECT_FALSE(Shown(Income().timerText()));
}

TEST_F(BonusBannerTest, AnAdWithoutItsRewardChangesNothing) {
  hud->ShowIncomeBonus();
  Run(1);
  // Set only now, so that both offers are already up when their ads fail to pay.
  grant = false;
  for (const char* button : {"StarterBonus_ADS", "IncomeBonus_ADS"}) {
    SCOPED_TRACE(button);
    hud->OnButtonClick(nullptr, button);
    EXPECT_EQ(Multipliers(), std::set<float>{1});
    EXPECT_TRUE(Starter().button()->enabled());
    EXPECT_TRUE(Income().button()->enabled());
    EXPECT_FALSE(Shown(Starter().timerText()));
    EXPECT_FALSE(Shown(Income().timerText()));
  }
  // Both ads were really asked for, so it is the missing reward that left everything unchanged.
  EXPECT_EQ(rewarded.size(), 2u);
}

// A HUD closed mid-bonus (a level change, the way home) leaves no room with a bonus nobody
// counts down, and the HUD shown again goes on with what was left of it.
TEST_F(BonusBannerTest, ClosingTheHudEndsTheRoomsBonusAndOpeningItAgainGoesOnWithTheRest) {
  hud->OnButtonClick(nullptr, "StarterBonus_ADS");
  RunLong(60);
  ASSERT_EQ(Multipliers(), std::set<float>{1.3f});
  game::UIExtension::HideUIForm(*hud);
  Run(1);
  EXPECT_EQ(Multipliers(), std::set<float>{1});
  // The HUD keeps the seconds left while it is closed: about 240 - 60 = 180, with some room for
  // the frames around the closing.
  const int left = hud->temp_StarterBonues_Time;
  EXPECT_GT(left, 170);

  game::UIExtension::ShowUIForm(game::UIViews::GameUIForm, {});
  Run(1);
  // The same object returns, which is why `hud` and the banners read through it can still be used
  // below.
  ASSERT_EQ(game::GameUIForm::Instance, hud) << "the pooled HUD comes back";
  EXPECT_EQ(Multipliers(), std::set<float>{1.3f});
  EXPECT_TRUE(Starter().IsShowing());
  // Together with the second already run, this passes the end of the remaining time by about 1.5
  // s.
  RunLong(static_cast<float>(left) + 0.5f);
  EXPECT_EQ(Multipliers(), std::set<float>{1});
}

TEST_F(BonusBannerTest, ABonusBelowOnceCountsOnceAndTheMoneyTableShowsTheBonusInForce) {
  // A factor below 1 is raised to 1, so a bonus can never cut what a room pays. The 2 that follows
  // takes its place.
  blocks->AddGlobalBonus(0.5f);
  EXPECT_EQ(Multipliers(), std::set<float>{1});
  blocks->AddGlobalBonus(2);
  EXPECT_EQ(Multipliers(), std::set<float>{2});
  for (game::GameRoomBase* room : rooms) {
    // The stack is added while the bonus is in force, so its value must be twice the room's plain
    // amount.
    room->AppendMoneyStack(room->transform().position(), room->transform().rotation());
    EXPECT_EQ(room->MoneyStackValue(), 2 * room->addMoneyCount);
    // Looks for the amount inside the label, which may hold other text around it.
    EXPECT_NE(room->MoneyStackLabelText().find(game::Valuer::ToCoins(2 * room->addMoneyCount)), std::string::npos);
  }
  blocks->RemoveGlobalBonus();
  EXPECT_EQ(Multipliers(), std::set<float>{1});
}

TEST(BonusBannerTimeText, WholeMinutesAndSecondsEachTwoDigits) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes do not carry into hours, so 3600 reads "60:00", and a negative time reads as zero. 61
  // splits into 1 minute and 1 second, each padded to two digits.
  for (Case c : {Case{240, "04:00"}, Case{300, "05:00"}, Case{61, "01:01"}, Case{59, "00:59"}, Case{0, "00:00"},
                 Case{-3, "00:00"}, Case{3600, "60:00"}}) {
    EXPECT_EQ(BonusBanner::TimeText(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
