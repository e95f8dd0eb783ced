#include "game/world/unlockable_item.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "fake_level_hud.h"
#include "game/ads/hud_ads.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/guide_manager.h"
#include "game/world/guide_player.h"
#include "game/world/level_hud.h"
#include "game/world/ratings_prompt.h"
#include "level_world_fixture.h"

using game::ActType;
using game::UnlockableItem;

namespace level_world_test {
namespace {

class UnlockableItemTest : public LevelWorldTest {};

// The length of remainAfterEachStep sets how many intervals are played, so a repeated last value
// proves that paying has stopped.
struct MoneyCase {
  const char* name;
  int price, perMinus, money;
  std::vector<int> remainAfterEachStep;
  int moneyLeft;
  bool unlocked;
};

TEST_F(UnlockableItemTest, MoneyStepsDrainThePriceStepByStep) {
  // Traced: 25 falls to 15, 5 and -5, costing 30 of the 100, and the fourth interval takes nothing
  // because the item is open. With 7 in hand, 50 falls to 43 and stays there. A step of 10 against
  // a price of 4 is cut to 4, which leaves 96.
  const MoneyCase cases[] = {
      // The last step takes a whole step even when less remained: the price ends below zero.
      {"overshoot", 25, 10, 100, {15, 5, -5, -5}, 70, true},
      // A step takes what the player has, and then nothing more.
      {"short of money", 50, 10, 7, {43, 43, 43}, 0, false},
      // A step never takes more than the whole price.
      {"step above the price", 4, 10, 100, {0}, 96, true},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(c.name);
    userData.SetMONEY(c.money);
    UnlockableItem* item = MoneyItem(c.name, {0, 0, 0}, c.price, c.perMinus);
    // The player starts well outside the zone, so that entering it is a separate moment from which
    // the interval is measured.
    StandIn* player = Player({20, 0, 0});
    Run(0.02f);
    player->transform().SetPosition({0, 0, 0});
    Run(0.02f);  // steps in; the first step comes one interval later
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.remainAfterEachStep.size(); ++i) {
      // Each slice of 0.1 s holds one payment step.
      Run(0.1f);
      seen.push_back(item->UnlockRemainNum());
    }
    EXPECT_EQ(seen, c.remainAfterEachStep);
    EXPECT_EQ(userData.MONEY(), c.moneyLeft);
    EXPECT_EQ(item->IsUnlocked(), c.unlocked);
    // Both objects must be gone before the next case, which puts its own item and player on the
    // same spot.
    world.Destroy(&player->gameObject());
    world.Destroy(&item->gameObject());
    Run(0.02f);
  }
}

TEST_F(UnlockableItemTest, EachZonesRingFillsWithWhatThePassingPlayerPaid) {
  userData.SetMONEY(1000);
  std::vector<game::CircleProgressBar*> rings;
  // The callback sets the item up before it starts, so the second zone and both rings are in place
  // when the item first looks at them.
  UnlockableItem* item = MoneyItem("Stop", {0, 0, 0}, 100, 10, [&](UnlockableItem& i) {
    i.unlockZoneTriggers.push_back(AddZone(i.gameObject(), "SecondZone", engine::Vector3(0, 0, 8)));
    for (auto& zone : i.unlockZoneTriggers) {
      rings.push_back(zone->gameObject().CreateChild("Progress")->AddComponent<game::CircleProgressBar>());
    }
  });
  Run(0.02f);
  for (game::CircleProgressBar* ring : rings) EXPECT_EQ(ring->fillAmount(), 0) << "nothing paid yet";

  // Walking across: three steps taken, then off the zone.
  StandIn* player = Player({0, 0, 0});
  Run(0.02f);
  Run(0.3f);
  player->transform().SetPosition({20, 0, 0});
  // Time spent off the zone must not cost anything: the price stays at the 70 left by three steps
  // of 10.
  Run(0.3f);
  ASSERT_EQ(item->UnlockRemainNum(), 70);
  // (100 - 70) / 100 = 0.3. The player stood in one zone only, so the rings show the item's
  // progress, not the zone's.
  for (game::CircleProgressBar* ring : rings) EXPECT_NEAR(ring->fillAmount(), 0.3f, 1e-4f) << "both zones show it";

  // A price overshot by its last step shows a full ring, not more.
  item->SetUnlockRemainCount(-5, true, false, false);
  // Unclamped this would be (100 + 5) / 100 = 1.05.
  EXPECT_EQ(item->UnlockProgress(), 1);
}

TEST_F(UnlockableItemTest, AnAdItemsZoneShowsNoRing) {
  game::CircleProgressBar* ring = nullptr;
  MoneyItem("AdPad", {0, 0, 0}, 1, 1, [&](UnlockableItem& i) {
    i.unlockItemType = ActType::Ads;
    ring = i.unlockZoneTriggers[0]->gameObject().CreateChild("Progress")->AddComponent<game::CircleProgressBar>();
  });
  Run(0.02f);
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "it is watched for, not paid into";
}

TEST_F(UnlockableItemTest, TheFirstStepComesOneIntervalAfterSteppingIn) {
  userData.SetMONEY(100);
  UnlockableItem* item = MoneyItem("Stop", {0, 0, 0}, 50, 10, [](UnlockableItem& i) { i.unlockStepInterval = 0.5f; });
  Run(1.0f);  // the interval is measured from entering, not from the level's start
  StandIn* player = Player({0, 0, 0});
  // 0.4 s is short of the 0.5 s interval. At 0.6 s the first step is due and the second, at 1.0 s,
  // is not, so exactly 10 is taken.
  Run(0.4f);
  EXPECT_EQ(item->UnlockRemainNum(), 50);
  Run(0.2f);
  EXPECT_EQ(item->UnlockRemainNum(), 40);
  (void)player;
}

TEST_F(UnlockableItemTest, AZoneTheTutorialDoesNotAllowTakesNothing) {
  userData.SetMONEY(100);
  UnlockableItem* item = MoneyItem("Stop", {0, 0, 0}, 50, 10);
  StandIn* player = Player({0, 0, 0});
  // Adding one gives an id that is surely not this zone's.
  player->guideTriggerId = item->UnlockTriggerInstanceId() + 1;
  Run(1.0f);
  EXPECT_EQ(item->UnlockRemainNum(), 50);
  // The player has not moved: changing the id is enough for payment to begin.
  player->guideTriggerId = item->UnlockTriggerInstanceId();
  Run(0.2f);
  EXPECT_LT(item->UnlockRemainNum(), 50);
}

TEST_F(UnlockableItemTest, FollowersPayOneByOneAndTheItemOpensWhenTheLastArrives) {
  UnlockableItem* item = MakeItem<UnlockableItem>("Dorm", {0, 0, 0}, [&](UnlockableItem& i) {
    i.unlockItemType = ActType::HomelessCharacter;
    i.unlockNeedItemNum = 2;
    i.unlockStepInterval = 0.09f;
    i.unlockZoneTriggers = {AddZone(i.gameObject(), "UnlockZone", engine::Vector3(0))};
  });
  StandIn* player = Player({0, 0, 0});
  player->followers[ActType::HomelessCharacter] = 1;
  player->followers[ActType::Participant] = 5;
  player->walkSeconds = 1.0f;
  // Long enough for one step of 0.09 s and too short for two.
  Run(0.14f);
  EXPECT_EQ(item->UnlockRemainNum(), 1) << "the count drops as the follower sets off";
  // Several intervals pass with no follower of the right kind left, so neither the count nor the
  // five others may change.
  Run(0.5f);
  EXPECT_EQ(item->UnlockRemainNum(), 1) << "only followers of the item's kind pay";
  EXPECT_EQ(player->followers[ActType::Participant], 5);

  player->followers[ActType::HomelessCharacter] = 1;
  // The price reaches zero here, but the walk takes a full second, so the item has to stay closed
  // until it ends.
  Run(0.2f);
  EXPECT_EQ(item->UnlockRemainNum(), 0);
  EXPECT_FALSE(item->IsUnlocked()) << "the last follower is still walking";
  Run(1.0f);
  EXPECT_TRUE(item->IsUnlocked());
  // One walk per follower paid. The zone is at the origin, so the length of a target is its
  // distance from the zone.
  ASSERT_EQ(player->walkTargets.size(), 2u);
  for (const engine::Vector3& target : player->walkTargets)
    EXPECT_LE(glm::length(target), item->unlockFollowerRandomPosOffset);
}

TEST_F(UnlockableItemTest, UnlockingGrowsTheRevealedObjectsShrinksTheReplacedOnesAndThenAnnouncesIt) {
  userData.SetMONEY(100);
  engine::GameObject* building = nullptr;
  engine::GameObject* lot = nullptr;
  UnlockableItem* item = MoneyItem("Dorm", {0, 0, 0}, 10, 10, [&](UnlockableItem& i) {
    building = i.gameObject().CreateChild("Building");
    // Hidden beforehand, so that the unlock is what reveals it.
    building->SetActive(false);
    lot = i.gameObject().CreateChild("Lot");
    lot->AddComponent<engine::BoxCollider>();
    i.showTargetsOnUnlock = {building};
    i.hideTargetsOnUnlock = {lot};
  });
  // Taken while the zone is still active; after the unlock it is switched off, not destroyed, so
  // the reference stays usable.
  engine::GameObject& zone = item->unlockZoneTriggers[0]->gameObject();
  Player({0, 0, 0});
  // One step of 10 pays the whole price, and the animations have barely begun when the checks
  // below run.
  Run(0.14f);
  ASSERT_TRUE(item->IsUnlocked());
  EXPECT_TRUE(building->activeSelf());
  EXPECT_FALSE(lot->GetComponent<engine::BoxCollider>()->enabled()) << "what is going away blocks nobody";
  // Part of the way through, both scales are between their ends and no announcement may have been
  // made.
  Run(0.3f);
  EXPECT_GT(building->transform().localScale().y, 0.0f);
  EXPECT_LT(lot->transform().localScale().y, 1.0f);
  EXPECT_TRUE(unlockedSenders.empty()) << "announced once the animations end";

  Run(1.0f);
  EXPECT_FLOAT_EQ(building->transform().localScale().y, 1.0f);
  EXPECT_FALSE(lot->activeSelf());
  EXPECT_FALSE(zone.activeSelf());
  // Comparing the whole list also rules out a second announcement.
  EXPECT_EQ(unlockedSenders, std::vector<const void*>{item});
}

TEST_F(UnlockableItemTest, ZonesWaitingForAnItemOpenWhenItUnlocks) {
  userData.SetMONEY(100);
  UnlockableItem* first = MoneyItem("First", {0, 0, 0}, 10, 10);
  // Two items wait for the same one, to show that all of those waiting are opened and not just the
  // first. They stand 10 and 20 away, so the player at the origin pays only for the item they wait
  // on.
  UnlockableItem* second =
      MoneyItem("Second", {10, 0, 0}, 50, 10, [&](UnlockableItem& i) { i.preUnlockItems = {first}; });
  UnlockableItem* third =
      MoneyItem("Third", {20, 0, 0}, 50, 10, [&](UnlockableItem& i) { i.preUnlockItems = {first}; });
  Run(0.1f);
  EXPECT_TRUE(first->UnlockUIVisible());
  EXPECT_FALSE(second->UnlockUIVisible());
  EXPECT_FALSE(second->unlockZoneTriggers[0]->gameObject().activeSelf());
  EXPECT_FALSE(third->UnlockUIVisible());

  Player({0, 0, 0});
  Run(0.2f);
  ASSERT_TRUE(first->IsUnlocked());
  for (UnlockableItem* waiting : {second, third}) {
    EXPECT_TRUE(waiting->UnlockUIVisible());
    EXPECT_TRUE(waiting->unlockZoneTriggers[0]->gameObject().activeSelf());
  }
}

TEST_F(UnlockableItemTest, AnItemWhosePreconditionIsAlreadyOpenShowsItsZoneAtOnce) {
  // A price of zero opens the item as it starts, with no player near.
  UnlockableItem* first = MoneyItem("First", {0, 0, 0}, 0, 10);
  Run(0.02f);
  ASSERT_TRUE(first->IsUnlocked());
  UnlockableItem* second =
      MoneyItem("Second", {10, 0, 0}, 50, 10, [&](UnlockableItem& i) { i.preUnlockItems = {first}; });
  // No time has passed since the item was made, so its zone must already be visible at full size.
  EXPECT_TRUE(second->UnlockUIVisible());
  EXPECT_FLOAT_EQ(second->unlockZoneTriggers[0]->transform().localScale().x, 1.0f) << "no animation";
}

TEST_F(UnlockableItemTest, TripGatedZonesOpenWhenTheTripCountReachesThem) {
  // Stored before the item and the manager exist, so that they start from one finished trip.
  settings.SetInt("XUnlockTimes_Level_1", 1);
  UnlockableItem* gated = MoneyItem("Gated", {0, 0, 0}, 50, 10, [](UnlockableItem& i) { i.xUnlockTimes = 2; });
  game::GameBlocksManager* manager = MakeItem<game::GameBlocksManager>(
      "Level", {0, 0, 0}, [&](game::GameBlocksManager& m) { m.xUnlockItems = {gated}; });
  Run(0.02f);
  EXPECT_FALSE(gated->UnlockUIVisible());

  manager->CheckPointFromDorm();
  EXPECT_EQ(settings.GetInt("XUnlockTimes_Level_1"), 1) << "a dorm visit without a bus stop first is no trip";
  // A bus stop followed by a dorm makes one trip: the count goes from 1 to 2, which is what the
  // item asks for.
  manager->CheckPointFromBusStop();
  manager->CheckPointFromDorm();
  EXPECT_EQ(settings.GetInt("XUnlockTimes_Level_1"), 2);
  EXPECT_TRUE(gated->UnlockUIVisible());
}

TEST_F(UnlockableItemTest, TheRecordHoldsTheRemainingPriceOnceSomethingWasPaid) {
  userData.SetMONEY(10);
  UnlockableItem* item = MoneyItem("Stop", {0, 0, 0}, 50, 10);
  Run(0.02f);
  EXPECT_TRUE(item->RecordJsonData().is_null()) << "nothing paid, nothing to keep";
  Player({0, 0, 0});
  // Time for several steps, but the player's 10 coins cover only one, so the price settles at 50 -
  // 10 = 40.
  Run(0.3f);
  EXPECT_EQ(item->RecordJsonData(), (nlohmann::json{{"UnlockRemainNum", 40}}));
}

TEST_F(UnlockableItemTest, ThePriceLabelCountsDownInTheLevelsCoin) {
  userData.SetMONEY(1000);
  UnlockableItem* item = MoneyItem("Stop", {0, 0, 0}, 1500, 600);
  Run(0.02f);
  EXPECT_EQ(item->RemainText(), "<size=50><sprite name=USD_1></size>1.5K");
  Player({0, 0, 0});
  // One step of 600 leaves 900, which is below a thousand and so is written out without the K.
  Run(0.14f);
  EXPECT_EQ(item->RemainText(), "<size=50><sprite name=USD_1></size>900");
}

TEST_F(UnlockableItemTest, AFollowerItemNamesTheKindItWantsOnItsLabel) {
  // The icon name in the label is that of the wanted kind, where a money item shows the coin.
  UnlockableItem* item = MakeItem<UnlockableItem>("Dorm", {0, 0, 0}, [&](UnlockableItem& i) {
    i.unlockItemType = ActType::HomelessCharacter;
    i.unlockNeedItemNum = 3;
  });
  Run(0.02f);
  EXPECT_EQ(item->RemainText(), "<size=50><sprite name=HomelessCharacter></size>3");
}

}  // namespace
}  // namespace level_world_test

namespace level_world_test {
namespace {

// Items bought with one rewarded ad, against a stand-in ad network that keeps each request's
// reward for the test to grant.
class AdUnlockTest : public LevelWorldTest {
 protected:
  AdUnlockTest() {
    // Only the request function is filled in. It shows no ad and grants nothing: the reward
    // callback is kept until the test calls it.
    game::HudAds::SetNetwork({{},
                              [this](game::ADTriggerPoint p, std::function<void()> onRewarded) {
                                requests.push_back(p);
                                reward = std::move(onRewarded);
                              },
                              {}});
  }
  // The network function holds a pointer to this fixture and must not outlive it.
  ~AdUnlockTest() override { game::HudAds::SetNetwork({}); }

  // An ad item standing under an object named `parentName`.
  UnlockableItem* AdItem(const std::string& parentName) {
    engine::GameObject* parent = world.CreateGameObject(parentName);
    UnlockableItem* item = MakeItem<UnlockableItem>("Item", {0, 0, 0}, [&](UnlockableItem& i) {
      i.unlockItemType = ActType::Ads;
      i.unlockNeedItemNum = 1;
      i.unlockStepInterval = 0.09f;
      i.unlockZoneTriggers = {AddZone(i.gameObject(), "UnlockZone", engine::Vector3(0))};
    });
    // The parent is set after the item is made, so the name that picks the ad point has to be read
    // later than creation.
    item->gameObject().SetParent(parent);
    return item;
  }

  std::vector<game::ADTriggerPoint> requests;
  std::function<void()> reward;
};

// The name of the item's parent decides which ad point is asked for: the one ending in "_Hire"
// uses a different point from the plain block.
TEST_F(AdUnlockTest, OneAdRequestPerVisitAndTheItemOpensOnlyOnTheReward) {
  struct Case {
    const char* parent;
    game::ADTriggerPoint point;
  };
  for (Case c : {Case{"Block_1", game::ADTriggerPoint::BuyAdsBusStop},
                 Case{"Block_1_Hire", game::ADTriggerPoint::BuyAdsHireBld}}) {
    SCOPED_TRACE(c.parent);
    requests.clear();
    unlockedSenders.clear();
    UnlockableItem* item = AdItem(c.parent);
    StandIn* player = Player({20, 0, 0});
    Run(0.02f);
    player->transform().SetPosition({0, 0, 0});
    // Over ten intervals of 0.09 s pass, and still only one request may be made.
    Run(1);
    EXPECT_EQ(requests, std::vector<game::ADTriggerPoint>{c.point}) << "one request while the player stays";
    EXPECT_FALSE(item->IsUnlocked()) << "no reward yet";

    // Leaving without the reward lets the next visit ask again.
    player->transform().SetPosition({20, 0, 0});
    Run(0.1f);
    player->transform().SetPosition({0, 0, 0});
    Run(0.5f);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(item->UnlockRemainNum(), 1);

    // This is the callback of the second request, which replaced the first when it arrived.
    reward();
    EXPECT_EQ(item->UnlockRemainNum(), 0) << "paid at once";
    EXPECT_FALSE(item->IsUnlocked()) << "it opens a moment later";
    Run(0.6f);
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_EQ(unlockedSenders, std::vector<const void*>{item});
    EXPECT_EQ(item->RecordJsonData(), (nlohmann::json{{"UnlockRemainNum", 0}}));
    EXPECT_EQ(requests.size(), 2u) << "a bought item asks for nothing more";
    world.Destroy(&player->gameObject());
    // Destroying the parent takes the item with it.
    world.Destroy(item->gameObject().parent());
    Run(0.02f);
  }
}

// A started level with its blocks manager and a tutorial guide without steps, which a test plays
// to its end when it wants the first guide done; the HUD is a stand-in that opens the ratings
// dialog.
class RatingsPromptTest : public LevelWorldTest {
 protected:
  static constexpr float kCoolDown = 20;

  // The last show time is static and would carry over from an earlier test, so it is reset before
  // the level is built. The blocks manager gets its cool-down and limit before time first runs.
  RatingsPromptTest() {
    hud.dialogs = {game::UIViews::RatingsDialog};
    game::LevelHud::SetOpen(&hud);
    game::RatingsPrompt::lastShowTime = 0;
    engine::GameObject* level = world.CreateGameObject("Level");
    blocks = level->AddComponent<game::GameBlocksManager>();
    blocks->rateColddownTime = kCoolDown;
    blocks->rateShowTimes = 3;
    guide = level->CreateChild("Guide")->AddComponent<game::GuideManager>();
    guide->SetPlayer(&guidePlayer);
    entity = level->AddComponent<game::LevelEntity>();
    entity->OnInit(framework::UserData{});
    entity->IsStart = true;
    Run(0.02f);
  }
  // The HUD is a member of this fixture, so the shared pointer to it is cleared before it goes
  // away.
  ~RatingsPromptTest() override { game::LevelHud::SetOpen(nullptr); }

  // The guide's end offers the ratings dialog itself (one offer of the level).
  void FinishFirstGuide() {
    // Having no steps, the guide ends soon after it starts.
    guide->OnStartGame();
    Run(1);
    ASSERT_TRUE(game::LevelEntity::FirstGuideFinished());
  }
  // Buys an item now, which hides its zone.
  void BuyItem(const std::string& name) {
    UnlockableItem* item = MoneyItem(name, {0, 0, 0}, 10, 10);
    Run(0.02f);
    // The price is set to zero directly, so no player or money is needed. The run before it lets
    // the item start first.
    item->SetUnlockRemainCount(0, true, false, true);
  }
  // Counts only ratings dialogs among those the HUD was asked to show.
  int Offers() const {
    int n = 0;
    for (const auto& dialog : hud.shownDialogs) n += dialog.view == game::UIViews::RatingsDialog;
    return n;
  }
  int Now() const { return game::RatingsPrompt::Now(world); }

  // The least a guide needs from a player: no followers, a fixed position, and trigger ids that
  // are ignored.
  struct Guided : game::GuidePlayer {
    int GetFollowerCount(ActType) const override { return 0; }
    engine::Vector3 GuidePosition() const override { return engine::Vector3(0); }
    void SetGuideTriggerId(int) override {}
  } guidePlayer;
  game_test::FakeLevelHud hud;
  game::GameBlocksManager* blocks = nullptr;
  game::GuideManager* guide = nullptr;
  game::LevelEntity* entity = nullptr;
};

// The limit of three includes the guide's own offer. That one, "Second" and "Third" use it up;
// "Early" and "TooSoon" fall within a cool-down, and "BeyondTheLimit" comes after a full
// cool-down, so only the limit can stop it.
TEST_F(RatingsPromptTest, AHidingZoneOffersTheDialogOncePerCoolDownUpToTheLevelsLimit) {
  FinishFirstGuide();
  ASSERT_EQ(Offers(), 1);
  ASSERT_EQ(game::RatingsPrompt::ShowTimes(), 1);

  BuyItem("Early");
  Run(1);
  EXPECT_EQ(Offers(), 1) << "within the cool-down after the guide's offer";

  Run(kCoolDown);
  BuyItem("Second");
  EXPECT_EQ(game::RatingsPrompt::ShowTimes(), 2) << "counted as it is scheduled";
  EXPECT_EQ(Offers(), 1) << "the dialog comes half a second later";
  Run(0.6f);
  EXPECT_EQ(Offers(), 2);
  EXPECT_EQ(game::RatingsPrompt::lastShowTime, Now());

  BuyItem("TooSoon");
  Run(1);
  EXPECT_EQ(Offers(), 2);

  Run(kCoolDown);
  BuyItem("Third");
  Run(1);
  EXPECT_EQ(Offers(), 3);

  Run(kCoolDown);
  BuyItem("BeyondTheLimit");
  Run(1);
  EXPECT_EQ(Offers(), 3) << "three offers is the level's limit";
  EXPECT_EQ(game::RatingsPrompt::ShowTimes(), 3);
}

TEST_F(RatingsPromptTest, NoOfferBeforeTheFirstGuideIsDoneOrAfterThePlayerWentToRateButTheCoolDownStillRuns) {
  struct Case {
    const char* name;
    bool guideDone;
    bool wentToRate;
  };
  // The order matters: both cases share one level, and a finished guide is not undone, so the
  // unfinished case goes first.
  for (Case c : {Case{"first guide not done", false, false}, Case{"went to rate", true, true}}) {
    SCOPED_TRACE(c.name);
    if (c.guideDone) FinishFirstGuide();
    settings.SetBool("CLICKED_RATE_US", c.wentToRate);
    // Read after the guide has ended, so that the guide's own offer is not mistaken for one made
    // by the purchase.
    const int before = Offers();
    // The cool-down has run out by now, which leaves the case's own condition as the reason for no
    // offer.
    Run(kCoolDown + 1);
    BuyItem(c.name);
    EXPECT_EQ(game::RatingsPrompt::lastShowTime, Now()) << "the cool-down starts again";
    // Longer than the half second a scheduled dialog needs to appear, so one wrongly scheduled
    // would be counted.
    Run(1);
    EXPECT_EQ(Offers(), before);
  }
}

}  // namespace
}  // namespace level_world_test
