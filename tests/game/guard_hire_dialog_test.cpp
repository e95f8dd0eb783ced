/*
 * Opens the guard offer in a running game and answers it by ad, by gems, by refusal and by the
 * back key. Each test then reads the results from outside the dialog: the player's guard count,
 * the gems, the stored refusals, the ad requests and the reported events. An offer stands only
 * while the level wants guards, so the fixture sets that up before each test. In most tests the ad
 * is a recorded request and GrantRewards() pays it; the last test plays the shipped network's ad
 * through.
 */
#include "game/ui/guard_hire_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/ads/ad_overlay_layout.h"
#include "game/ads/hud_ads.h"
#include "game/characters/player_entity.h"
#include "game/data/show_params.h"
#include "game/progress/user_data_component.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"
#include "reward_dialog_game.h"

namespace {

using game::ActType;
using game::GF;
using game::GuardHireDialog;
using game::UIViews;

// The guard offer as the ads guard opens it on level 1, where the bus stop's lot asks for
// guards, so the level has guards to give.
class GuardHireDialogTest : public reward_test::RewardDialogGame {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the level and its player are looked up right after it.
    RewardDialogGame::SetUp();
    ASSERT_NE(game::LevelEntity::Instance, nullptr);
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    NeedGuards(true);
  }
  // Whether the level's first lot is paid in guards, which is what makes a guard worth giving.
  static void NeedGuards(bool need) {
    engine::GameObject* stop = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1/BusStop_1");
    ASSERT_NE(stop, nullptr);
    stop->GetComponent<game::UnlockableItem>()->unlockItemType = need ? ActType::SquidGuard : ActType::None;
  }
  GuardHireDialog* OpenOffer() {
    return Open<GuardHireDialog>(UIViews::GuardHireDialog, {game::ShowParams::Position(kAdsGuardAt)});
  }
  int Guards() const { return player->GetFollowerCount(ActType::SquidGuard); }
  // Refusals are stored in the settings under one key per level, and a level never refused reads
  // as 0.
  static int Refusals(int level) { return GF::Setting->GetInt("CLOSE_ADS_GUARD_LEVEL_" + std::to_string(level), 0); }

  static constexpr engine::Vector3 kAdsGuardAt{3, 0, 2};
  game::PlayerEntity* player = nullptr;
};

TEST_F(GuardHireDialogTest, OpensWithItsGemPriceAndTellsThatItWasShown) {
  GuardHireDialog* dialog = OpenOffer();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bornPos, kAdsGuardAt);
  EXPECT_EQ(dialog->diamondText->text, "50");
  EXPECT_TRUE(dialog->diamondBtn->interactable);
  for (const char* id : {"AD", "DIAMOND", "NO"}) EXPECT_NE(ButtonOf(id), nullptr) << id;
  EXPECT_EQ(VideoEvents(), std::vector<std::string>{"GuardPop"});
  EXPECT_TRUE(StaysOpen());
}

TEST_F(GuardHireDialogTest, AWatchedAdHiresOneGuardWhereTheAdsGuardStood) {
  ASSERT_NE(OpenOffer(), nullptr);
  TapButton("AD");
  EXPECT_EQ(adRequests, std::vector{game::ADTriggerPoint::UseAdsGuard});
  EXPECT_TRUE(StaysOpen()) << "nothing before the reward";
  EXPECT_EQ(Guards(), 0);

  TapButton("AD");
  // Both taps asked for an ad, so two rewards arrive. The first one closes the offer, and the
  // single guard and single "GuardSuccess" below show that the second has no effect.
  GrantRewards();  // two rewards for one offer
  EXPECT_FALSE(StaysOpen());
  Run(1);
  EXPECT_EQ(Guards(), 1);
  EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"GuardPop", "GuardTap", "GuardTap", "GuardSuccess"}));
  EXPECT_EQ(Refusals(GF::UserData->GAME_LEVEL()), 0);
}

TEST_F(GuardHireDialogTest, GemsHireWhenThereAreEnoughAndOtherwiseTakeNothing) {
  struct Case {
    int gems;
    int gemsLeft;
    int guards;
  };
  // The price is 50: 49 falls one short and leaves the dialog open, 50 is just enough and leaves
  // 0, and 80 leaves 30.
  for (const Case& c : {Case{49, 49, 0}, Case{50, 0, 1}, Case{80, 30, 1}}) {
    SCOPED_TRACE(c.gems);
    GF::UserData->SetDIAMOND(c.gems);
    // Guards hired in earlier cases stay with the player, so each case counts from where it began.
    const int before = Guards();
    ASSERT_NE(OpenOffer(), nullptr);
    TapButton("DIAMOND");
    EXPECT_EQ(GF::UserData->DIAMOND(), c.gemsLeft);
    EXPECT_EQ(StaysOpen(), c.guards == 0);
    Run(1);
    EXPECT_EQ(Guards() - before, c.guards);
    // The case that could not pay leaves its dialog open; it is closed here so that the next case
    // answers a new one.
    if (GF::UI->HasUIForm(dialogId)) TapButton("NO");
    Run(0.3f);
  }
  EXPECT_TRUE(adRequests.empty());
}

TEST_F(GuardHireDialogTest, EachRefusalCountsForTheLevelThePlayerIsOn) {
  // The level loaded is still the first one; the count goes by the level in the user data, which
  // is why level 1 stays at 0 below.
  GF::UserData->SetGAME_LEVEL(3);
  ASSERT_NE(OpenOffer(), nullptr);
  TapButton("NO");
  EXPECT_FALSE(StaysOpen());
  ASSERT_NE(OpenOffer(), nullptr);
  TapButton("NO");
  EXPECT_FALSE(StaysOpen());
  EXPECT_EQ(Refusals(3), 2);
  ASSERT_NE(OpenOffer(), nullptr);
  PressBack();
  EXPECT_FALSE(StaysOpen());
  EXPECT_EQ(Refusals(3), 3) << "the back key refuses as \"NO\" does";
  EXPECT_EQ(Refusals(1), 0);
  EXPECT_EQ(Guards(), 0);
}

TEST_F(GuardHireDialogTest, WithNoGuardToGiveItTakesNeitherAnAdNorGemsAndCountsNoRefusal) {
  NeedGuards(false);
  // 100 gems would cover the price, so gems left untouched can't be put down to a lack of them.
  GF::UserData->SetDIAMOND(100);
  ASSERT_NE(OpenOffer(), nullptr);
  EXPECT_FALSE(StaysOpen()) << "the offer is withdrawn as soon as it has opened";

  // An offer made while a guard was wanted, answered once none is.
  NeedGuards(true);
  ASSERT_NE(OpenOffer(), nullptr);
  NeedGuards(false);
  for (const char* id : {"DIAMOND", "AD"}) {
    // The first answer may already have closed the dialog, and then there is no second button to
    // tap.
    if (!GF::UI->HasUIForm(dialogId)) break;
    TapButton(id);
  }
  EXPECT_FALSE(StaysOpen());
  Run(1);
  EXPECT_EQ(GF::UserData->DIAMOND(), 100);
  EXPECT_TRUE(adRequests.empty());
  EXPECT_EQ(Guards(), 0);
  EXPECT_EQ(Refusals(GF::UserData->GAME_LEVEL()), 0);
}

TEST_F(GuardHireDialogTest, TheShippedAdNetworkPaysTheGuardOnceTheAdHasPlayedToItsEnd) {
  // Replaces the network that records requests, so the reward now depends on the ad being played
  // and closed.
  game::HudAds::SetNetwork({});
  ASSERT_NE(OpenOffer(), nullptr);
  TapButton("AD");
  Run(1);
  EXPECT_TRUE(GF::AD->AdViewShowing());
  Run(6);  // the countdown has ended; the viewer closes the ad
  engine::GameObject* close = nullptr;
  // The close button belongs to the ad's overlay and not to the dialog, so it is looked for among
  // all running components. It must also be active, as a hidden button with the same id could not
  // be tapped.
  for (engine::Component* c : world.runningComponents()) {
    auto* button = dynamic_cast<engine::ui::Button*>(c);
    if (button && button->id == game::AdOverlayLayout::kCloseButtonId && button->gameObject().activeInHierarchy()) {
      close = &button->gameObject();
    }
  }
  ASSERT_NE(close, nullptr);
  Tap(*close);
  Run(1);
  EXPECT_FALSE(GF::UI->HasUIForm(dialogId));
  EXPECT_EQ(Guards(), 1);
  const std::vector<std::string> events = VideoEvents();
  // Searches for the two events instead of comparing the whole list, since the ad reports events
  // of its own beside the dialog's.
  EXPECT_NE(std::find(events.begin(), events.end(), "GuardSuccess"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Success_UseAdsGuard"), events.end());
}

}  // namespace
