/*
 * Exercises a facility whose two upgrade lines raise capacity and speed, together with its floor
 * zone, follower cells, offers for ads and saved record. Facility() builds one with short ladders,
 * each test runs a frame before looking at it, and then levels are set directly or bought and the
 * effects read back. Money, settings and events come from the fixture and are shared by the
 * facilities of a test. The ad network and the open HUD are global, so a test that installs one
 * also takes it out again. Fired events wait in the pool until it is updated.
 */
#include "game/world/upgradable_unlockable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "fake_level_hud.h"
#include "game/ads/hud_ads.h"
#include "game/data/upgrade_shop_table.h"
#include "game/world/level_hud.h"
#include "level_world_fixture.h"

using game::FollowerCellInfo;
using game::UpgradableUnlockable;
using game::UpgradeData;

namespace level_world_test {
namespace {

// Supplies the table rows for the two upgrade lines, 1 for beds and 2 for speed, that the ladders
// in Facility() refer to by number.
class UpgradableTest : public LevelWorldTest {
 protected:
  UpgradableTest() {
    auto* rows = tables.CreateDataTable<game::UpgradeShopTable>();
    rows->ParseText(
        "\t1\tBeds\t1\tBeds\t0\tIcon_Bed\t+{0}\n"
        "\t2\tSpeed\t1\tSpeed\t1\tIcon_Speed\t{0}\n");
  }

  // An open facility with a 7 × 3 grid of 2 × 2 cells whose capacity line 1 climbs `capacities`.
  UpgradableUnlockable* Facility(std::vector<int> capacities, int price = 0) {
    // A price of 0 leaves the facility open after the first frame; a price above the money paid
    // in, such as 100, leaves it locked.
    return MakeItem<UpgradableUnlockable>("Dorm", {0, 0, 0}, [&](UpgradableUnlockable& f) {
      f.unlockItemType = game::ActType::None;
      f.unlockNeedItemNum = price;
      f.CapacityItemId = 1;
      std::vector<UpgradeData> ladder;
      // Row i holds the price of reaching level i and the capacity there: {4, 8, 12} gets the
      // prices 1, 101 and 201. Row 0 is the starting level, so the first purchase costs 101.
      for (std::size_t i = 0; i < capacities.size(); ++i)
        ladder.push_back({static_cast<int>(100 * i + 1), capacities[i], 0});
      f.upgradeShopTable[1] = ladder;
      f.upgradeShopTable[2] = {{0, 0, 0}, {50, 1, 0}};
      engine::GameObject* zone = f.gameObject().CreateChild("SelectionZone");
      zone->transform().SetLocalPosition({0, 0, 4});
      // Trigger and sprite start at the size of the full zone, 7 × 2 + 1 = 15 by 3 × 2 + 1 = 7, so
      // a smaller size seen later was set by the facility.
      zone->AddComponent<engine::BoxCollider>(engine::Vector3(15, 7, 2))->SetIsTrigger(true);
      zone->AddComponent<engine::SpriteRenderer>()->SetSize({15, 7});
      f.selectionZoneTrigger = zone->AddComponent<game::TriggerHelper>();
      zone->CreateChild("Text")->AddComponent<engine::TextMesh>()->fontSize = 40;
    });
  }
};

TEST_F(UpgradableTest, TheCapacityLadderIsCappedByTheGrid) {
  UpgradableUnlockable* dorm = Facility({4, 8, 30});
  Run(0.02f);
  ASSERT_TRUE(dorm->IsUnlocked());
  std::vector<int> seen{dorm->Capacity()};
  dorm->SetLevel(1, 1);
  seen.push_back(dorm->Capacity());
  dorm->SetLevel(1, 2);
  seen.push_back(dorm->Capacity());
  // The last row promises 30 places but 7 × 3 cells hold 21, so Capacity() stops there while the
  // row itself keeps its 30.
  EXPECT_EQ(seen, (std::vector<int>{4, 8, 21}));
  EXPECT_TRUE(dorm->IsMaxLevel(1));
  // Level 9 lies past the last row, index 2, and gives that row instead of reading outside the
  // ladder.
  EXPECT_EQ(dorm->GetLevelRow(1, 9)->ValueA, 30) << "rows are read clamped";
}

TEST_F(UpgradableTest, TheFloorZoneGrowsWithTheRowsItNeeds) {
  UpgradableUnlockable* dorm = Facility({4, 8});
  Run(0.02f);
  dorm->SetLevel(1, 1);
  EXPECT_EQ(dorm->ZoneSize, engine::Vector2(15, 5)) << "8 places on 7 columns take 2 rows";
  // Anchored at the zone's far edge: the full 3-row zone is 7 deep, 2 rows are 5, so it moves by 1.
  EXPECT_NEAR(glm::distance(dorm->ZonePosOffset, engine::Vector3(0, 0, -1)), 0.0f, 1e-5f);
  engine::GameObject& zone = dorm->selectionZoneTrigger->gameObject();
  // The trigger reaches past the drawn zone by 1 in both floor directions, 15 + 1 by 5 + 1, and
  // has this size before another frame has run.
  EXPECT_EQ(zone.GetComponent<engine::BoxCollider>()->size(), engine::Vector3(16, 6, 2));
  // The sprite is compared after two seconds, so a gradual resize has time to finish.
  Run(2.0f);
  EXPECT_EQ(zone.GetComponent<engine::SpriteRenderer>()->size(), engine::Vector2(15, 5));
}

TEST_F(UpgradableTest, CellsFillAGridCentredOnTheZoneAndTakenOutInReverse) {
  UpgradableUnlockable* dorm = Facility({4});
  Run(0.02f);
  // The grid is built whole although the capacity is 4: Capacity() limits which cells are used,
  // not how many exist.
  ASSERT_EQ(dorm->followerCells.size(), 21u);
  // Cells lie 2 apart around the zone's centre at z = 4, so x runs from -6 to 6 over the columns
  // and z takes 2, 4 and 6. Index 0 is the corner with the smallest x and z, index 20 the opposite
  // one.
  EXPECT_NEAR(glm::distance(dorm->followerCells[0].CellPosition, engine::Vector3(-6, 0, 2)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(dorm->followerCells[20].CellPosition, engine::Vector3(6, 0, 6)), 0.0f, 1e-5f);

  EXPECT_EQ(dorm->followerCells.FreeCell(), 0);
  // A non-zero EntityId marks a cell as taken and 0 marks it free, which is why the ids start at
  // 10.
  for (int i = 0; i < 3; ++i) dorm->followerCells[i] = FollowerCellInfo{10 + i, {}, false, 2, 0};
  dorm->followerCells[2].Moving = true;
  EXPECT_EQ(dorm->followerCells.FreeCell(), 3);
  EXPECT_EQ(dorm->FollowerCount(), 3) << "a follower still walking in counts";
  EXPECT_EQ(dorm->followerCells.LastSettled(), 1) << "the walking one is skipped";
}

// The queue's capacity is the facility's: a smaller one empties the cells beyond it, and the
// facility is full once no cell within it is free.
TEST_F(UpgradableTest, TheQueueFollowsTheFacilityCapacity) {
  // The ladder falls here, so gaining a level shrinks the capacity from 4 to 2.
  UpgradableUnlockable* dorm = Facility({4, 2});
  Run(0.02f);
  ASSERT_EQ(dorm->Capacity(), 4);
  for (int i = 0; i < 4; ++i) dorm->followerCells[i] = FollowerCellInfo{10 + i, {}, false, 2, 0};
  EXPECT_TRUE(dorm->FollowerCellsIsFull());
  dorm->SetLevel(1, 1);
  EXPECT_EQ(dorm->followerCells.Capacity(), 2);
  // Cells beyond the capacity can still be read, but their followers are dropped; the two left in
  // cells 0 and 1 are enough to fill the facility.
  EXPECT_EQ(dorm->followerCells[2].EntityId, 0);
  EXPECT_EQ(dorm->followerCells[3].EntityId, 0);
  EXPECT_TRUE(dorm->FollowerCellsIsFull());
  EXPECT_EQ(dorm->FollowerCount(), 2);
  dorm->ReloadFromRecord();
  EXPECT_EQ(dorm->followerCells.size(), 21u) << "a rebuilt grid";
  EXPECT_EQ(dorm->FollowerCount(), 0);
}

TEST_F(UpgradableTest, TheCounterTurnsToTheFullColourAtCapacity) {
  UpgradableUnlockable* dorm = Facility({2});
  Run(0.02f);
  engine::TextMesh* label = dorm->selectionZoneTrigger->gameObject().Find("Text")->GetComponent<engine::TextMesh>();
  EXPECT_EQ(label->text, "<size=42><sprite name=None></size> 0/2");
  // The cell is written directly, so the label has to be refreshed by hand. One of two places
  // taken keeps the default colour.
  dorm->followerCells[0].EntityId = 5;
  dorm->RefreshFollowerCountText();
  EXPECT_EQ(label->color, dorm->defaultRichTextColor);
  dorm->followerCells[1].EntityId = 6;
  dorm->RefreshFollowerCountText();
  EXPECT_EQ(label->text, "<size=42><sprite name=None></size> 2/2");
  EXPECT_EQ(label->color, dorm->fullRichTextColor);
}

TEST_F(UpgradableTest, BuyingALevelChargesTheScaledPriceAndStopsAtTheTop) {
  UpgradableUnlockable* dorm = Facility({4, 8, 12});
  dorm->upgradePriceRatio = 1.5f;
  Run(0.02f);
  userData.SetMONEY(200);
  dorm->RequestUpgrade(1);  // level 1 costs 101, scaled to 152
  EXPECT_EQ(dorm->GetLevel(1), 1);
  // 101 × 1.5 = 151.5 is charged as 152, which leaves 200 - 152 = 48.
  EXPECT_EQ(userData.MONEY(), 48);
  dorm->RequestUpgrade(1);  // 201 × 1.5: unaffordable
  EXPECT_EQ(dorm->GetLevel(1), 1);
  EXPECT_EQ(userData.MONEY(), 48);
  userData.SetMONEY(1000);
  dorm->RequestUpgrade(1);
  // The request before this one bought the top level for 302 (201 × 1.5 = 301.5); this one finds
  // no level left and must cost nothing.
  dorm->RequestUpgrade(1);
  EXPECT_EQ(dorm->GetLevel(1), 2);
  EXPECT_EQ(userData.MONEY(), 1000 - 302);
  EXPECT_FALSE(dorm->MaxLevelAll());
  dorm->RequestUpgrade(2);
  EXPECT_TRUE(dorm->MaxLevelAll());
}

// A row offered for an ad and short of money asks for a rewarded ad; only an earned ad gives the
// level, half a second later, without touching the money, and uses the offer up.
TEST_F(UpgradableTest, AnOfferedRowShortOfMoneyUpgradesForAnEarnedAd) {
  struct Case {
    const char* name;
    bool offered;
    bool ready;
    bool granted;
    int adsAsked;
    int level;
  };
  const Case cases[] = {
      {"earned", true, true, true, 1, 1},
      {"skipped", true, true, false, 1, 0},
      {"no ad ready", true, false, true, 0, 0},
      {"no offer", false, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int adsAsked = 0;
    // The stub grants the reward inside the call that shows the ad, so the delay checked below
    // comes from the game code and not from the ad.
    game::HudAds::SetNetwork({[&] { return c.ready; },
                              [&](game::ADTriggerPoint point, std::function<void()> onRewarded) {
                                EXPECT_EQ(point, game::ADTriggerPoint::Upgrade);
                                ++adsAsked;
                                if (c.granted) onRewarded();
                              },
                              [](game::ADTriggerPoint) {}});
    UpgradableUnlockable* dorm = Facility({4, 8});
    Run(0.02f);
    userData.SetMONEY(50);
    // The key is spelled out instead of taken from UpgradeByAdKey(), so its stored form (level id,
    // facility id, line) is checked as well.
    const std::string mark = engine::Format("UpgradeByAd_{0}_{1}_1", userData.GetCurrentLevelId(), dorm->Id());
    if (c.offered) settings.SetBool(mark, true);
    dorm->RequestUpgrade(1);  // costs 101
    // 0.3 s falls short of the half second and 0.3 + 0.4 = 0.7 s is past it, so the two runs
    // bracket the upgrade.
    Run(0.3f);
    EXPECT_EQ(dorm->GetLevel(1), 0) << "not before the delay";
    Run(0.4f);
    EXPECT_EQ(adsAsked, c.adsAsked);
    EXPECT_EQ(dorm->GetLevel(1), c.level);
    EXPECT_EQ(userData.MONEY(), 50);
    // The offer goes only together with the level: a skipped ad, or none being ready, leaves it
    // for another try.
    EXPECT_EQ(settings.GetBool(mark, false), c.offered && c.level == 0);
    settings.RemoveSetting(mark);
    // The stub holds adsAsked and c by reference and both end with this pass, so it must be
    // replaced before then.
    game::HudAds::SetNetwork({});
  }
}

// A bought level flies the upgrade's experience from the panel's first row for odd lines and
// its second for even ones; with no HUD open the level is still bought and nothing flies.
TEST_F(UpgradableTest, ABoughtLevelHandsItsExperienceToTheOpenHudFromItsRow) {
  UpgradableUnlockable* dorm = Facility({4, 8});
  Run(0.02f);
  userData.SetMONEY(1000);
  game_test::FakeLevelHud hud;
  game::LevelHud::SetOpen(&hud);
  dorm->RequestUpgrade(1);
  dorm->RequestUpgrade(2);
  // The HUD is a local object, so the global pointer to it has to be cleared before the test ends.
  // Doing it here also sets up the purchase without a HUD below.
  game::LevelHud::SetOpen(nullptr);
  EXPECT_EQ(hud.rowsAsked, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(hud.panelsAsked, (std::vector{game::LevelHud::Panel::Upgrade, game::LevelHud::Panel::Upgrade}));
  ASSERT_EQ(hud.dots.size(), 2u);
  EXPECT_EQ(hud.dots[0].showCount, 40);
  EXPECT_EQ(hud.dots[0].realCount, userData.GetUpgradeRoomExp());
  EXPECT_EQ(hud.dots[1].from, engine::Vector3(100, 7, 0));

  UpgradableUnlockable* other = Facility({4, 8});
  Run(0.02f);
  other->RequestUpgrade(1);
  EXPECT_EQ(other->GetLevel(1), 1);
  // The fake HUD is still alive, so a flight started through a stale pointer would show up here as
  // a third entry.
  EXPECT_EQ(hud.dots.size(), 2u);
}

// After a level bought with money, the next level is offered for an ad only when the money falls
// short of it and no other row of the facility already carries an offer.
TEST_F(UpgradableTest, TheNextLevelIsOfferedForAnAdOnlyWhenUnaffordableAndNoOtherRowOffers) {
  struct Case {
    const char* name;
    int money;
    bool otherOffer;
    int level;
    bool offered;
  };
  const Case cases[] = {
      {"short of money", 50, false, 0, true},
      {"affordable", 500, false, 0, false},
      {"another row offers", 50, true, 0, false},
      {"at the top", 0, false, 1, false},
  };
  int offersFired = 0;
  framework::EventSubscription offers =
      events.Subscribe<game::PlayerEventArgs>([&](const void*, const game::PlayerEventArgs& e) {
        if (e.Is(game::PlayerEventType::UpgradeByAd)) ++offersFired;
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpgradableUnlockable* dorm = Facility({4, 8});
    Run(0.02f);
    // With two rows level 1 is the top, so the last case has no next level even with no money.
    // From level 0 the next one costs 101, which is more than 50 and less than 500.
    dorm->SetLevel(1, c.level);
    userData.SetMONEY(c.money);
    if (c.otherOffer) settings.SetBool(dorm->UpgradeByAdKey(2), true);
    offersFired = 0;
    EXPECT_EQ(dorm->OfferNextLevelForAd(1), c.offered);
    // The offer event is only queued so far; the counter moves when the pool delivers it.
    events.Update();
    EXPECT_EQ(settings.GetBool(dorm->UpgradeByAdKey(1), false), c.offered);
    EXPECT_EQ(offersFired, c.offered ? 1 : 0);
    settings.RemoveSetting(dorm->UpgradeByAdKey(1));
    settings.RemoveSetting(dorm->UpgradeByAdKey(2));
  }
  // The handler writes to the local offersFired and the pool outlives this test body, so the
  // subscription has to end here.
  events.Unsubscribe(offers);
}

// The pad lights up for a row short of money exactly when the upgrade would go through: the
// row is offered and the same ad network the purchase asks has an ad ready.
TEST_F(UpgradableTest, AnOfferedRowLightsThePadOnlyWithAnAdReady) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    game::HudAds::SetNetwork(
        {[&] { return ready; }, [](game::ADTriggerPoint, std::function<void()>) {}, [](game::ADTriggerPoint) {}});
    UpgradableUnlockable* dorm = Facility({4, 8});
    Run(0.02f);
    userData.SetMONEY(0);
    settings.SetBool(dorm->UpgradeByAdKey(1), true);
    EXPECT_EQ(dorm->HasUpgradableItem(), ready);
    settings.RemoveSetting(dorm->UpgradeByAdKey(1));
    EXPECT_FALSE(dorm->HasUpgradableItem());
    game::HudAds::SetNetwork({});
  }
}

TEST_F(UpgradableTest, UpgradesAreAskedForThroughThePlayerEventWithTheFacilityAsSender) {
  UpgradableUnlockable* dorm = Facility({4, 8});
  UpgradableUnlockable* other = Facility({4, 8});
  Run(0.02f);
  userData.SetMONEY(500);
  // The event carries just the line number, which both facilities have, so the sender alone
  // decides which one is upgraded.
  events.Fire(other, game::PlayerEventArgs::Fill(game::PlayerEventType::UpgradeItem, 1));
  events.Update();
  EXPECT_EQ(dorm->GetLevel(1), 0);
  EXPECT_EQ(other->GetLevel(1), 1);
}

TEST_F(UpgradableTest, TheRecordKeepsTheLevelsOnceOpen) {
  UpgradableUnlockable* locked = Facility({4, 8}, 100);
  UpgradableUnlockable* open = Facility({4, 8});
  Run(0.02f);
  EXPECT_TRUE(locked->RecordJsonData().is_null());
  open->SetLevel(1, 1);
  EXPECT_EQ(open->RecordJsonData(),
            (nlohmann::json{{"UnlockRemainNum", 0}, {"CurUpgradeLevels", {{"1", 1}, {"2", 0}}}}));
}

TEST_F(UpgradableTest, ALockedFacilityHidesItsFloorZone) {
  UpgradableUnlockable* locked = Facility({4, 8}, 100);
  Run(0.02f);
  EXPECT_FALSE(locked->selectionZoneTrigger->gameObject().activeSelf());
  // The first ladder row says 4, but a locked facility offers no places.
  EXPECT_EQ(locked->Capacity(), 0);
}

}  // namespace
}  // namespace level_world_test
