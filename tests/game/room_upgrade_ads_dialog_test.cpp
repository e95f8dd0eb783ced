/*
 * Drives the dialog that offers a bigger capacity when a facility is full, through its AD, DIAMOND
 * and NO buttons and the back key. Each test opens the offer for a facility of the loaded level,
 * taps, and then compares the facility's capacity level, the gems, the stored refusal count and
 * the list of video events. Ad rewards stay pending in the fixture until a test grants or drops
 * them, which lets the state between the tap and the reward be checked. The refusal count lives in
 * the settings, so it carries over from one opening to the next within a test.
 */
#include "game/ui/room_upgrade_ads_dialog.h"

#include <gtest/gtest.h>

#include "framework/settings_store.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "reward_dialog_game.h"

namespace {

using game::GF;
using game::RoomUpgradeAdsDialog;
using game::UIViews;
using Offer = game::CapacityOfferParams;

// The key names a level and no facility, so the bus stop and dorm cases read and preset the same
// count.
constexpr const char* kRefusals = "UpgradeCapacityDialog_Refuse_Times_Level_1";

// The capacity offer of a facility of level 1, opened as the facility opens it.
class RoomUpgradeAdsDialogTest : public reward_test::RewardDialogGame {
 protected:
  // Needs a loaded level, because the path is searched from the level's own object. Gives null
  // when the path or the component is not found, so the tests assert on it before use.
  static game::UpgradableUnlockable* Facility(const char* path) {
    engine::GameObject* object = game::LevelEntity::Instance->gameObject().Find(path);
    return object ? object->GetComponent<game::UpgradableUnlockable>() : nullptr;
  }
  // The capacities are fixed at 4 and 8 whatever the facility's real level is, which is where the
  // "4->8" in the expected texts comes from. A null facility is accepted here, and one test
  // depends on that.
  RoomUpgradeAdsDialog* OpenOffer(const std::string& roomFrom, game::UpgradableUnlockable* facility) {
    return Open<RoomUpgradeAdsDialog>(
        UIViews::RoomUpgradeAdsDialog,
        {Offer::RoomFrom(roomFrom), Offer::CurCapcity(4), Offer::NextCapcity(8), Offer::Facility(facility)});
  }
  static int CapacityLevel(const game::UpgradableUnlockable& facility) {
    return facility.GetLevel(facility.CapacityItemId);
  }
  // The default of 0 makes a count that was never stored read as no refusals.
  static int Refusals() { return GF::Setting->GetInt(kRefusals, 0); }
};

TEST_F(RoomUpgradeAdsDialogTest, EachKindOfFacilityGetsItsTitleDetailIconAndPopUpEvent) {
  struct Case {
    std::string roomFrom;
    const char* title;
    const char* detail;
    const char* icon;
    const char* popEvent;
  };
  const Case cases[] = {
      {"BusStop", "Car Stop Full", "Upgrade the capacity:\n4->8", "Icon_Capacity", "TakeFullPop"},
      {"Dorm", "Dorm Full", "Upgrade the capacity:\n4->8", "Icon_Capacity", "SendFullPop"},
      {"GameRoomBase", "Game Room Full", "Let more players play at the same time", "Icon_Queue", "SendFullPop"},
  };
  // The same dorm is passed for all three kinds, so the differences in title, detail, icon and
  // event come from the RoomFrom parameter alone.
  game::UpgradableUnlockable* dorm = Facility("Blocks/Block_1/Dorm_1");
  ASSERT_NE(dorm, nullptr);
  std::vector<std::string> pops;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomFrom);
    RoomUpgradeAdsDialog* dialog = OpenOffer(c.roomFrom, dorm);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->text, c.title);
    EXPECT_EQ(dialog->detailText->text, c.detail);
    EXPECT_EQ(dialog->iconImage->sprite, c.icon);
    EXPECT_EQ(dialog->diamondText->text, "50");
    EXPECT_TRUE(dialog->diamondBtn->interactable);
    // The events are not cleared between openings, so the expected list grows with them: after the
    // third it is TakeFullPop, SendFullPop, SendFullPop.
    pops.push_back(c.popEvent);
    EXPECT_EQ(VideoEvents(), pops);
    // The offer has to be closed before the next round opens its own.
    TapButton("NO");
    ASSERT_FALSE(StaysOpen());
  }
}

TEST_F(RoomUpgradeAdsDialogTest, AnAdUpgradesTheCapacityOnceOnItsRewardAndClearsTheRefusals) {
  struct Case {
    const char* roomFrom;
    const char* facility;
    game::ADTriggerPoint point;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"BusStop",
       "Blocks/Block_1/BusStop_1",
       game::ADTriggerPoint::TakeFull,
       {"TakeFullPop", "TakeFullTap", "TakeFullSuccess"}},
      {"Dorm",
       "Blocks/Block_1/Dorm_1",
       game::ADTriggerPoint::SendFull,
       {"SendFullPop", "SendFullTap", "SendFullSuccess"}},
  };
  std::vector<std::string> events;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomFrom);
    game::UpgradableUnlockable* facility = Facility(c.facility);
    ASSERT_NE(facility, nullptr);
    const int level = CapacityLevel(*facility);
    // Starting from 3 makes the later 0 mean that the upgrade cleared the count, not that nothing
    // had been counted.
    GF::Setting->SetInt(kRefusals, 3);
    // The ad requests are emptied for each case, while the video events keep accumulating in the
    // list declared above the loop.
    adRequests.clear();
    ASSERT_NE(OpenOffer(c.roomFrom, facility), nullptr);

    TapButton("AD");
    EXPECT_EQ(adRequests, std::vector{c.point});
    EXPECT_EQ(CapacityLevel(*facility), level) << "nothing before the reward";
    EXPECT_TRUE(StaysOpen());

    // The offer is still open while the first ad is unpaid, so a second tap is accepted and leaves
    // a second reward pending. Granting both must raise the level by one, not by two.
    TapButton("AD");
    GrantRewards();  // two rewards for one offer
    EXPECT_EQ(CapacityLevel(*facility), level + 1);
    EXPECT_EQ(Refusals(), 0);
    EXPECT_FALSE(StaysOpen());
    // Two taps on AD but one upgrade give four events per case: pop, tap, tap, success. After both
    // cases the list holds eight.
    events.insert(events.end(), {c.events[0], c.events[1], c.events[1], c.events[2]});
    EXPECT_EQ(VideoEvents(), events);
  }
}

TEST_F(RoomUpgradeAdsDialogTest, AnAdThatPaysNothingLeavesTheOfferOpenAndTheFacilityAsItWas) {
  game::UpgradableUnlockable* dorm = Facility("Blocks/Block_1/Dorm_1");
  ASSERT_NE(dorm, nullptr);
  const int level = CapacityLevel(*dorm);
  // Two ways to earn nothing: with adReady false no ad can be shown, and with true the ad starts
  // but its reward is thrown away.
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "closed early" : "not ready");
    adReady = ready;
    // Read again in each round, because the NO that ends the first round adds a refusal of its
    // own.
    const int refusals = Refusals();
    ASSERT_NE(OpenOffer("Dorm", dorm), nullptr);
    TapButton("AD");
    // Dropping the pending rewards plays the part of a player who leaves the ad before it pays.
    pendingRewards.clear();
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(CapacityLevel(*dorm), level);
    EXPECT_EQ(Refusals(), refusals);
    TapButton("NO");
    ASSERT_FALSE(StaysOpen());
  }
}

// "NO" and the back key are the same refusal: one count for the level's facilities, and enough of
// them end the offers.
TEST_F(RoomUpgradeAdsDialogTest, RefusingCountsOneRefusalAndClosesWithoutUpgrading) {
  game::UpgradableUnlockable* dorm = Facility("Blocks/Block_1/Dorm_1");
  ASSERT_NE(dorm, nullptr);
  const int level = CapacityLevel(*dorm);
  // The limit is taken from the level's blocks manager, so the loop follows its setting without a
  // number repeated here.
  const int limit = game::LevelEntity::Instance->BlocksManager()->closeUpgradeAdsTimes;
  for (int refused = 1; refused <= limit; ++refused) {
    SCOPED_TRACE(refused);
    // Asked before the refusal of this round, when refused - 1 are stored. With a limit of 3 the
    // offer is allowed at 0, 1 and 2 refusals, and the check after the loop expects it to end at
    // 3.
    EXPECT_TRUE(dorm->Check_UpgradeCapacityDialog_RefuseTimes());
    RoomUpgradeAdsDialog* dialog = OpenOffer("Dorm", dorm);
    ASSERT_NE(dialog, nullptr);
    // Odd rounds use the button and even rounds the back key, so both have to add to the same
    // count for it to match the round number.
    if (refused % 2 == 0) {
      PressBack();
    } else {
      TapButton("NO");
    }
    // The handler is called directly because the dialog is already closing. The count must stay at
    // the round's number: 1 after the first round, not 2.
    dialog->OnButtonClick(dialog, "NO");  // pressed again within the closing fade
    EXPECT_EQ(Refusals(), refused);
    EXPECT_FALSE(StaysOpen());
  }
  EXPECT_FALSE(dorm->Check_UpgradeCapacityDialog_RefuseTimes());
  EXPECT_EQ(CapacityLevel(*dorm), level);
}

TEST_F(RoomUpgradeAdsDialogTest, GemsBuyTheUpgradeOnlyWhenThePlayerHasEnough) {
  game::UpgradableUnlockable* stop = Facility("Blocks/Block_1/BusStop_1");
  ASSERT_NE(stop, nullptr);
  const int level = CapacityLevel(*stop);
  ASSERT_NE(OpenOffer("BusStop", stop), nullptr);

  // One gem below the price of 50: the tap takes nothing and leaves the offer open for the second
  // try.
  GF::UserData->SetDIAMOND(49);
  TapButton("DIAMOND");
  EXPECT_EQ(GF::UserData->DIAMOND(), 49);
  EXPECT_EQ(CapacityLevel(*stop), level);
  EXPECT_TRUE(StaysOpen());

  // 60 gems less the price of 50 leave 10, and the purchase closes the dialog without asking for
  // an ad.
  GF::UserData->SetDIAMOND(60);
  TapButton("DIAMOND");
  EXPECT_EQ(GF::UserData->DIAMOND(), 10);
  EXPECT_EQ(CapacityLevel(*stop), level + 1);
  EXPECT_FALSE(StaysOpen());
  EXPECT_TRUE(adRequests.empty());
}

TEST_F(RoomUpgradeAdsDialogTest, WithoutItsFacilityTheOfferTakesNoGemsAndShowsNoAd) {
  // The dialog still opens without a facility but logs an error. Its two ways to pay must then do
  // nothing, while NO keeps working so the player is not stuck.
  ASSERT_NE(OpenOffer("Dorm", nullptr), nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"opened without \"UpgradableUnlockable\""}));
  // 60 covers the price of 50, so an unchanged balance cannot be put down to a lack of gems.
  GF::UserData->SetDIAMOND(60);
  TapButton("DIAMOND");
  TapButton("AD");
  EXPECT_EQ(GF::UserData->DIAMOND(), 60);
  EXPECT_TRUE(adRequests.empty());
  TapButton("NO");
  EXPECT_FALSE(StaysOpen());
}

}  // namespace
