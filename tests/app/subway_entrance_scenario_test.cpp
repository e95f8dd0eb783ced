#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_host.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/minigames/mini_game_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/subway_timer.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/subway_entrance.h"
#include "game/world/subway_entrance_ads.h"
#include "game/world/trigger_helper.h"
#include "level_one_host.h"

namespace subway_entrance_scenario {

constexpr float kDt = 1.0f / 60;

// Level 1 after its guide, with the third block and its subway lot bought, so the entrance stands behind its
// barrier and the HUD counts down. Rewarded ads are answered by the test.
class SubwayEntranceScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    level = game::LevelEntity::Instance;
    player = level->player();
    ASSERT_NE(player, nullptr);
    game_test::DismissFollowers(*player);
    // The lot lies in the third block, bought first as a player would.
    game::UnlockableItem* block = game_test::LevelItem("Blocks/Block_3");
    ASSERT_NE(block, nullptr);
    block->SetUnlockRemainCount(0, true, true, false);
    game::UnlockableItem* lot = game_test::LevelItem("Blocks/Block_3/SubwayEntrance");
    ASSERT_NE(lot, nullptr);
    lot->SetUnlockRemainCount(0, true, true, false);
    Run(0.2f);
    entrance = level->BlocksManager()->GetSubwayEntrance();
    ASSERT_NE(entrance, nullptr);
    ASSERT_TRUE(entrance->gameObject().activeInHierarchy());
    hud = game::GameUIForm::Instance;
    ASSERT_NE(hud, nullptr);
    game::HudAds::SetNetwork({[] { return true; },
                              [this](game::ADTriggerPoint point, std::function<void()> onRewarded) {
                                askedAds.push_back(point);
                                if (rewardAds) onRewarded();
                              },
                              [](game::ADTriggerPoint) {}});
  }
  void TearDown() override { game::HudAds::SetNetwork({}); }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Stands the player on `zone` (he stays there until moved).
  void StandOn(const engine::Transform& zone) {
    const engine::Vector3 at = zone.position();
    player->transform().SetPosition({at.x, player->transform().position().y, at.z});
  }
  void WalkAway() { player->transform().SetPosition(entrance->exitPoint->position()); }
  std::string EntranceLabel() const { return entrance->timeText ? entrance->timeText->text : ""; }
  std::string HudLabel() const { return hud->subwayTimeText ? hud->subwayTimeText->text : ""; }
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
  bool Closed() const {
    return !entrance->isAvailable && Shown(entrance->timeBarrier) && Shown(entrance->adsZone) &&
           !Shown(entrance->availableStuff);
  }
  bool Open() const {
    return entrance->isAvailable && !Shown(entrance->timeBarrier) && !Shown(entrance->adsZone) &&
           Shown(entrance->availableStuff);
  }
  // Walks into `door`, waits for the runner to be played, ends it the way the runner does and
  // waits until the player is back on the level.
  bool RunTheRunnerThrough(const engine::Transform& door) {
    StandOn(door);
    game::MiniGameSwitcher* switcher = game::MiniGameSwitcher::Instance();
    if (!switcher) return false;
    for (int i = 0; i < 10 * 60 && !switcher->inMiniGame(); ++i) host->Frame(kDt);
    if (!switcher->inMiniGame()) return false;
    runnerScene = switcher->MiniGameScene;
    switcher->SwitchToMainGame();
    for (int i = 0; i < 10 * 60 && switcher->busy(); ++i) host->Frame(kDt);
    return !switcher->busy();
  }
  // The HUD's countdown with `seconds` stored, as a later start of the same HUD reads it.
  void CountFrom(int seconds) {
    game::GF::Setting->SetInt(game::SubwayTimer::kPrefsKey, seconds);
    hud->ShowSubwayBtn();
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::LevelEntity* level = nullptr;
  game::PlayerEntity* player = nullptr;
  game::SubwayEntrance* entrance = nullptr;
  game::GameUIForm* hud = nullptr;
  std::vector<game::ADTriggerPoint> askedAds;
  bool rewardAds = true;
  std::string runnerScene;
};

TEST_F(SubwayEntranceScenarioTest, TheCountdownShowsOnTheEntranceAndOpensItWhenItRunsOut) {
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(hud->subwayBtnObject->activeSelf()) << "the guide is done: the button counts";
  EXPECT_TRUE(hud->subwayTimer().IsCounting());

  CountFrom(300);
  EXPECT_EQ(HudLabel(), "05:00");
  Run(1.05f);
  EXPECT_EQ(EntranceLabel(), "04:59");
  EXPECT_EQ(HudLabel(), "04:59");
  EXPECT_EQ(game::GF::Setting->GetInt(game::SubwayTimer::kPrefsKey), 299) << "what is left is stored";
  EXPECT_TRUE(Closed());

  CountFrom(2);
  Run(2.05f);
  EXPECT_EQ(EntranceLabel(), "00:00");
  EXPECT_TRUE(Open()) << "at 0 the entrance opens";
  EXPECT_EQ(game::GF::Setting->GetString(game::SubwayEntrance::kEnterFromKey), "Normal");
  Run(1);
  EXPECT_EQ(HudLabel(), "READY") << "a second after 00:00";
  EXPECT_FALSE(hud->subwayTimer().IsCounting());
}

// An entrance that was not listening when the countdown ran out (hidden, or not yet bought)
// opens as soon as it is shown.
TEST_F(SubwayEntranceScenarioTest, AnEntranceShownAfterTheCountdownRanOutOpensAtOnce) {
  CountFrom(1);
  level->BlocksManager()->ShowSubwayEntrance(false);
  Run(2.2f);
  ASSERT_EQ(HudLabel(), "READY");
  EXPECT_FALSE(entrance->isAvailable) << "hidden, it heard nothing";
  level->BlocksManager()->ShowSubwayEntrance(true);
  Run(0.1f);
  EXPECT_TRUE(Open());
}

// Walking into the open entrance plays the runner; coming back closes the entrance, starts the
// countdown over and puts the player at the exit point.
TEST_F(SubwayEntranceScenarioTest, TheOpenEntranceLeadsToTheRunnerAndComesBackToAClosedEntranceAndAFreshCountdown) {
  CountFrom(1);
  Run(1.05f);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RunTheRunnerThrough(entrance->entranceTrigger->transform()));
  EXPECT_EQ(runnerScene, game::SubwayEntrance::kMiniGameName);
  EXPECT_TRUE(Closed()) << "back from the runner, the entrance is closed again";
  EXPECT_EQ(EntranceLabel(), "05:00");
  EXPECT_EQ(hud->subwayTimer().secondsLeft(), game::SubwayTimer::kFullSeconds);
  EXPECT_TRUE(hud->subwayTimer().IsCounting());
  EXPECT_FALSE(player->Ctrlable()) << "input waits for the return's short pause";
  Run(0.3f);
  EXPECT_TRUE(player->Ctrlable());
  EXPECT_LT(engine::Distance(player->transform().position(), entrance->exitPoint->position()), 0.1f);
  // Standing at the exit point is not standing in the door: nothing happens again.
  Run(2);
  EXPECT_TRUE(Closed());
  EXPECT_LT(engine::Distance(player->transform().position(), entrance->exitPoint->position()), 0.1f);
}

// Coming back while the starter offer still runs must not bring the income offer: it would hide
// the starter banner mid-offer, and the starter's time left would later run over the income
// bonus.
TEST_F(SubwayEntranceScenarioTest, AReturnDuringTheStarterOfferLeavesTheStarterBannerAndSchedulesNoIncomeOffer) {
  hud->ShowStarterBonus();
  Run(1);
  ASSERT_TRUE(hud->starterBanner().IsShowing());
  ASSERT_GT(hud->temp_StarterBonusKeeper_Time, 0);
  CountFrom(1);
  Run(1.05f);
  ASSERT_TRUE(RunTheRunnerThrough(entrance->entranceTrigger->transform()));
  Run(0.5f);
  ASSERT_TRUE(Closed()) << "came back";
  WalkAway();
  const int offerLeft = hud->temp_StarterBonusKeeper_Time;
  Run(static_cast<float>(hud->incomeBonus_intervalTime) + 2);
  EXPECT_TRUE(hud->starterBanner().IsShowing());
  EXPECT_FALSE(hud->incomeBanner().IsShowing());
  EXPECT_LT(hud->temp_StarterBonusKeeper_Time, offerLeft) << "the starter offer counts on";
}

TEST_F(SubwayEntranceScenarioTest, TwoSecondsOnTheAdPadAskForTheAdWhichOpensTheEntranceAtOnce) {
  CountFrom(300);
  StandOn(entrance->adsZoneTrigger->transform());
  Run(1.0f);
  EXPECT_NEAR(entrance->stayTime, 1.0f, 0.1f);
  EXPECT_NEAR(entrance->spriteProgress->fillAmount(), 0.5f, 0.05f) << "the ring fills with the stay";
  EXPECT_TRUE(askedAds.empty());
  Run(1.1f);
  ASSERT_EQ(askedAds.size(), 1u);
  EXPECT_EQ(askedAds[0], game::ADTriggerPoint::MiniGame_Runner);
  EXPECT_TRUE(Open());
  EXPECT_EQ(game::GF::Setting->GetString(game::SubwayEntrance::kEnterFromKey), "Ad");
  EXPECT_EQ(HudLabel(), "READY") << "the countdown stopped";
  EXPECT_FALSE(hud->subwayTimer().IsCounting());
  EXPECT_EQ(game::GF::Setting->GetInt(game::SubwayTimer::kPrefsKey), 0);
}

// Stepping off drains the ring at half speed; stepping back on goes on from what is left.
TEST_F(SubwayEntranceScenarioTest, LeavingThePadDrainsItsRingAndComingBackResumesFromWhatIsLeft) {
  StandOn(entrance->adsZoneTrigger->transform());
  Run(1.5f);
  ASSERT_NEAR(entrance->stayTime, 1.5f, 0.1f);
  WalkAway();
  Run(1.0f);
  EXPECT_TRUE(entrance->IsDraining());
  EXPECT_NEAR(entrance->stayTime, 1.0f, 0.1f);
  StandOn(entrance->adsZoneTrigger->transform());
  Run(0.2f);
  EXPECT_FALSE(entrance->IsDraining());
  EXPECT_NEAR(entrance->stayTime, 1.2f, 0.1f);
  EXPECT_TRUE(askedAds.empty());
}

// A refused ad leaves the entrance closed and the pad off until a return from the runner; the
// countdown still opens the entrance.
TEST_F(SubwayEntranceScenarioTest, ARefusedAdLeavesThePadOffButTheCountdownStillOpensTheEntrance) {
  rewardAds = false;
  CountFrom(300);
  StandOn(entrance->adsZoneTrigger->transform());
  Run(2.2f);
  ASSERT_EQ(askedAds.size(), 1u);
  EXPECT_TRUE(Closed());
  Run(3);
  EXPECT_EQ(askedAds.size(), 1u) << "the pad asks once";
  EXPECT_FLOAT_EQ(entrance->stayTime, 0);

  WalkAway();
  CountFrom(1);
  Run(1.05f);
  EXPECT_TRUE(Open());
}

// The paid entrance of the second runner: a level that has one gets it as level data; here it
// stands beside the player.
class SubwayEntranceAdsScenarioTest : public SubwayEntranceScenarioTest {
 protected:
  void SetUp() override {
    SubwayEntranceScenarioTest::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject& root = *level->gameObject().CreateChild("PaidEntrance");
    root.transform().SetPosition({-20, 0, 20});
    pad = &AddZone(root, "MoneyPad", {0, 0, 0});
    door = &AddZone(root, "Door", {0, 0, 6});
    paid = root.AddComponent<game::SubwayEntranceAds>();
    paid->moneyZoneTrigger = pad->GetComponent<game::TriggerHelper>();
    paid->entranceTrigger = door->GetComponent<game::TriggerHelper>();
    paid->moneyZone = pad;
    paid->availableStuff = root.CreateChild("Open");
    paid->exitPoint = &root.CreateChild("Exit")->transform();
    paid->exitPoint->SetPosition({-20, 0, 12});
    Run(0.1f);
  }
  engine::GameObject& AddZone(engine::GameObject& parent, const char* name, const engine::Vector3& at);
  bool PaidOpen() const { return paid->isAvailable && Shown(paid->availableStuff) && !Shown(paid->moneyZone); }

  engine::GameObject* pad = nullptr;
  engine::GameObject* door = nullptr;
  game::SubwayEntranceAds* paid = nullptr;
};

engine::GameObject& SubwayEntranceAdsScenarioTest::AddZone(engine::GameObject& parent, const char* name,
                                                           const engine::Vector3& at) {
  engine::GameObject& zone = *parent.CreateChild(name);
  zone.transform().SetLocalPosition(at);
  zone.AddComponent<engine::BoxCollider>(engine::Vector3(2, 2, 2))->SetIsTrigger(true);
  zone.AddComponent<game::TriggerHelper>();
  return zone;
}

TEST_F(SubwayEntranceAdsScenarioTest, ThreeMoneyPayThreeStepsAndTheEntranceOpensOnlyWhenAllFiveArePaid) {
  game::GF::UserData->SetMONEY(3);
  ASSERT_EQ(paid->needMoneyCount, 5);
  StandOn(pad->transform());
  Run(1);
  EXPECT_EQ(paid->needMoneyCount, 2) << "one a step until the money ran out";
  EXPECT_EQ(game::GF::UserData->MONEY(), 0);
  EXPECT_FALSE(PaidOpen());

  game::GF::UserData->SetMONEY(100);
  Run(1);
  EXPECT_EQ(paid->needMoneyCount, 0);
  EXPECT_EQ(game::GF::UserData->MONEY(), 98) << "never more than the price";
  EXPECT_TRUE(PaidOpen());
}

TEST_F(SubwayEntranceAdsScenarioTest, APaidEntranceOpensAgainAfterAReturnWithNoNewPayment) {
  game::GF::UserData->SetMONEY(100);
  StandOn(pad->transform());
  Run(1);
  ASSERT_TRUE(PaidOpen());
  ASSERT_TRUE(RunTheRunnerThrough(door->transform()));
  EXPECT_EQ(runnerScene, game::SubwayEntranceAds::kMiniGameName);
  EXPECT_FALSE(paid->isAvailable) << "back from the runner, it opens again a little later";
  Run(0.3f);
  EXPECT_TRUE(player->Ctrlable());
  EXPECT_LT(engine::Distance(player->transform().position(), paid->exitPoint->position()), 0.1f);
  Run(1.5f);
  EXPECT_TRUE(paid->isAvailable);
  EXPECT_EQ(game::GF::UserData->MONEY(), 95);
}

// Before the first guide is done there is no subway: no button, no countdown, no entrance.
TEST(SubwayBeforeTheGuideTest, TheGuideKeepsTheSubwayHidden) {
  TempFolder save;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game_test::Frames(host, 60);
  game::GameUIForm* hud = game::GameUIForm::Instance;
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->subwayBtnObject->activeSelf());
  EXPECT_FALSE(hud->subwayTimer().IsCounting());
  game::SubwayEntrance* entrance = game::LevelEntity::Instance->BlocksManager()->GetSubwayEntrance();
  ASSERT_NE(entrance, nullptr);
  EXPECT_FALSE(entrance->gameObject().activeSelf());
}

TEST(SubwayTextsTest, CountdownAndPriceLabels) {
  struct Case {
    int seconds;
    const char* text;
  };
  for (const Case& c :
       {Case{300, "05:00"}, Case{299, "04:59"}, Case{61, "01:01"}, Case{0, "00:00"}, Case{-4, "00:00"}}) {
    EXPECT_EQ(game::SubwayEntrance::TimeText(c.seconds), c.text) << c.seconds;
  }
  EXPECT_EQ(game::SubwayEntranceAds::MoneyText(9), "<size=50><sprite name=USD_1></size>9");
  EXPECT_EQ(game::SubwayEntranceAds::MoneyText(10), "<size=50><sprite name=USD_1></size>\n10");
}

}  // namespace subway_entrance_scenario
