/*
 * Checks that the offline bonus dialog pays one offer at most once, whichever way it is taken. NO
 * or the back key pays the plain amount and closes it; AD only requests an ad, and the larger
 * amount is paid when the reward is granted. The fixture collects ad requests and pending rewards,
 * so a test decides when a reward arrives, or drops it.
 */
#include "game/ui/offline_bonus_dialog.h"

#include <gtest/gtest.h>

#include "engine/format.h"
#include "game/progress/user_data_component.h"
#include "reward_dialog_game.h"

namespace {

using game::GF;
using game::OfflineBonusDialog;
using game::UIViews;

// x is the plain bonus and y the one paid for watching an ad.
constexpr engine::Vector2Int kBonus{480, 1440};

// The offline bonus dialog of the booted game, opened as the menu opens it.
class OfflineBonusDialogTest : public reward_test::RewardDialogGame {
 protected:
  OfflineBonusDialog* OpenBonus() {
    // The balance is noted before opening, so Earned would also show a payment made by the opening
    // itself.
    money = GF::UserData->MONEY();
    return Open<OfflineBonusDialog>(UIViews::OfflineBonusDialog, {OfflineBonusDialog::Params::OfflineBonus(kBonus)});
  }
  int Earned() const { return GF::UserData->MONEY() - money; }

  int money = 0;
};

TEST_F(OfflineBonusDialogTest, ShowsBothAmountsAndTheMultiplierAndReportsThePopUp) {
  OfflineBonusDialog* dialog = OpenBonus();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bonusText->text,
            engine::Format("+480<sprite name=CashStack_{0}>", GF::UserData->GetMoneyStyleId()));
  EXPECT_EQ(dialog->multiBtText->text, "+1440");
  EXPECT_EQ(dialog->multiNumText->text, "x3") << "the shipped OfflineAdBonusMulti";
  EXPECT_EQ(VideoEvents(), std::vector<std::string>{"Pop_OfflineBonus"});
  EXPECT_EQ(Earned(), 0) << "opening pays nothing";
}

TEST_F(OfflineBonusDialogTest, NoClaimsThePlainBonusOnceAndCloses) {
  OfflineBonusDialog* dialog = OpenBonus();
  ASSERT_NE(dialog, nullptr);
  TapButton("NO");
  EXPECT_EQ(Earned(), 480);
  // The handler is called directly while the dialog is closing, so only its own record of having
  // paid can stop a second payment.
  dialog->OnButtonClick(dialog, "NO");  // a second press within the closing fade
  dialog->OnButtonClick(dialog, "AD");
  EXPECT_EQ(Earned(), 480);
  EXPECT_TRUE(adRequests.empty()) << "a paid-out dialog offers no ad";
  EXPECT_FALSE(StaysOpen());
}

TEST_F(OfflineBonusDialogTest, AdClaimsTheAdBonusOnceWhenTheRewardIsGranted) {
  ASSERT_NE(OpenBonus(), nullptr);
  TapButton("AD");
  TapButton("AD");  // impatient: a second request before the first pays
  EXPECT_EQ(adRequests, (std::vector{game::ADTriggerPoint::OfflineBonus, game::ADTriggerPoint::OfflineBonus}));
  EXPECT_EQ(Earned(), 0) << "nothing before the reward";
  EXPECT_TRUE(StaysOpen());

  // Both requests are rewarded, yet the total is 1440 and not 2880.
  GrantRewards();
  EXPECT_EQ(Earned(), 1440) << "two rewards of one offer pay once";
  EXPECT_FALSE(StaysOpen());
}

// An ad that never showed and one closed early both leave the offer as it was.
TEST_F(OfflineBonusDialogTest, AnAdThatPaysNothingLeavesTheDialogOpenWithThePlainBonusStillOffered) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "closed early" : "not ready");
    adReady = ready;
    ASSERT_NE(OpenBonus(), nullptr);
    TapButton("AD");
    // Dropping the pending rewards means no ad pays in this pass, so the offer must still stand
    // and NO must still pay 480.
    pendingRewards.clear();  // the viewer closed it before the reward
    EXPECT_EQ(Earned(), 0);
    EXPECT_TRUE(StaysOpen());
    TapButton("NO");
    EXPECT_EQ(Earned(), 480);
    EXPECT_FALSE(StaysOpen());
  }
}

TEST_F(OfflineBonusDialogTest, TheBackKeyTakesThePlainBonusRatherThanLosingIt) {
  ASSERT_NE(OpenBonus(), nullptr);
  // Back has the same result as NO: 480 paid and the dialog closed.
  PressBack();
  EXPECT_EQ(Earned(), 480);
  EXPECT_FALSE(StaysOpen());
}

TEST_F(OfflineBonusDialogTest, AnAdRewardArrivingAfterThePlainBonusPaysNothingMore) {
  ASSERT_NE(OpenBonus(), nullptr);
  TapButton("AD");
  TapButton("NO");
  // The reward comes after NO has paid; adding it would make 1920.
  GrantRewards();
  EXPECT_EQ(Earned(), 480);
  ASSERT_FALSE(StaysOpen());

  // The pooled dialog opened again pays its own offer, not the old one's reward.
  ASSERT_NE(OpenBonus(), nullptr);
  // The payment recorded for the last offer must not carry over, or this one would pay nothing.
  // OpenBonus noted the balance again, so Earned counts this offer alone.
  TapButton("AD");
  GrantRewards();
  EXPECT_EQ(Earned(), 1440);
}

TEST_F(OfflineBonusDialogTest, OpenedWithoutAmountsItOffersTheStoredBonusAndSaysSo) {
  // Opened without parameters, so the dialog has to work out the amounts itself; it still opens,
  // and logs a warning.
  auto* dialog = Open<OfflineBonusDialog>(UIViews::OfflineBonusDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bonusData, engine::Vector2Int(0, 0)) << "no exit time is stored: no time away";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"OfflineBonusDialog opened without \"OfflineBonus\""}));
}

}  // namespace
