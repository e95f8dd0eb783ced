/*
 * Offers a top guard's help from a platform in a running level and follows each way to answer:
 * watch an ad, pay gems, or refuse. The platform, its working time and the reason for the offer
 * travel to the dialog as parameters. An accepted offer shows up as the platform's isInUse, while
 * the fixture's ad requests and video events show what was asked for on the way.
 */
#include "game/ui/top_guard_hire_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/characters/ai_player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/world/level_entity.h"
#include "game/world/top_guard_platform.h"
#include "reward_dialog_game.h"

namespace {

using game::GF;
using game::TopGuardHireDialog;
using game::TopGuardHireFrom;
using game::TopGuardPlatform;
using game::UIViews;
using Hire = TopGuardPlatform::DialogParams;

// The helper's offer as a top guard platform on level 1 makes it, the platform shown and its
// guard standing on it.
class TopGuardHireDialogTest : public reward_test::RewardDialogGame {
 protected:
  // The base class must boot the level first, as the platform becomes a child of its object. No
  // unlock type and zero unlock times let CheckXUnlock(0) bring the platform up; the runs around
  // it give the component time to start and the guard time to arrive. A failed ASSERT here skips
  // the test body.
  void SetUp() override {
    RewardDialogGame::SetUp();
    ASSERT_NE(game::LevelEntity::Instance, nullptr);
    engine::GameObject* object = game::LevelEntity::Instance->gameObject().CreateChild("TopGuardPlatform");
    platform = object->AddComponent<TopGuardPlatform>();
    platform->unlockItemType = game::ActType::None;
    platform->xUnlockTimes = 0;
    Run(0.1f);
    platform->CheckXUnlock(0);
    Run(1);
    ASSERT_NE(platform->aiPlayer.get(), nullptr) << "the guard stands on the platform";
  }
  // The default of 150 seconds is what the panels show as "+02:30s".
  TopGuardHireDialog* OpenOffer(TopGuardHireFrom from, float keepTime = 150) {
    game::ParamMap parms;
    parms.Set(Hire::Platform, platform);
    parms.Set(Hire::KeepTime, keepTime);
    parms.Set(Hire::From, static_cast<int>(from));
    return Open<TopGuardHireDialog>(UIViews::TopGuardHireDialog, std::move(parms));
  }
  // A panel without this label gives an empty string, so the caller's comparison fails with a
  // message instead of crashing on null.
  static std::string PositiveText(const TopGuardHireDialog& dialog, std::size_t panel) {
    engine::GameObject* positive = dialog.dialogs[panel]->Find("Positive/Text");
    return positive ? positive->GetComponent<engine::ui::Text>()->text : "";
  }

  TopGuardPlatform* platform = nullptr;
};

TEST_F(TopGuardHireDialogTest, EachReasonShowsOnlyItsOwnPanelWithTheWorkingTime) {
  const TopGuardHireFrom reasons[] = {TopGuardHireFrom::StartHire, TopGuardHireFrom::BackAIEnable,
                                      TopGuardHireFrom::BackAIDisable};
  std::vector<std::string> pops;
  for (TopGuardHireFrom from : reasons) {
    // The reason's numeric value doubles as the index of its panel, so reordering the enum without
    // the panels would show the wrong one.
    const std::size_t index = static_cast<std::size_t>(from);
    SCOPED_TRACE(index);
    TopGuardHireDialog* dialog = OpenOffer(from);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->dialogs.size(), TopGuardHireDialog::kPanels);
    for (std::size_t i = 0; i < dialog->dialogs.size(); ++i) {
      EXPECT_EQ(dialog->dialogs[i]->activeSelf(), i == index) << "panel " << i;
    }
    EXPECT_EQ(PositiveText(*dialog, index), "+02:30s");
    for (engine::ui::Text* gems :
         {dialog->diamondText1.get(), dialog->diamondText2.get(), dialog->diamondText3.get()}) {
      ASSERT_NE(gems, nullptr);
      EXPECT_EQ(gems->text, "50");
    }
    EXPECT_TRUE(dialog->diamondBtn1->interactable && dialog->diamondBtn2->interactable &&
                dialog->diamondBtn3->interactable);
    // Events pile up over the three rounds, so the expected list grows along with them: one
    // HelperPop per opened dialog and nothing for a refusal.
    pops.push_back("HelperPop");
    EXPECT_EQ(VideoEvents(), pops);
    TapButton("NO");
    EXPECT_FALSE(StaysOpen());
  }
  EXPECT_FALSE(platform->isInUse) << "refused every time";
}

TEST(TopGuardHireDialogTimeTest, TheWorkingTimeReadsInMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Part seconds are cut off, not rounded: 59.9 reads 00:59 and never 01:00. A negative time is
  // held at zero.
  for (const Case& c : {Case{150, "+02:30s"}, Case{59.9f, "+00:59s"}, Case{600, "+10:00s"}, Case{-5, "+00:00s"}}) {
    EXPECT_EQ(TopGuardHireDialog::KeepTimeText(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(TopGuardHireDialogTest, AWatchedAdPutsTheHelperToWorkForTheOfferedTimeOnce) {
  ASSERT_NE(OpenOffer(TopGuardHireFrom::StartHire, 90), nullptr);
  TapButton("AD");
  EXPECT_EQ(adRequests, std::vector{game::ADTriggerPoint::UseHelper});
  EXPECT_TRUE(StaysOpen()) << "nothing before the reward";
  EXPECT_FALSE(platform->isInUse);
  // The second tap comes while the first ad's reward is still pending, so two rewards arrive for
  // one dialog. The first one hires and closes; the second must not count again, hence two
  // HelperTap events but a single HelperSuccess.
  TapButton("AD");
  GrantRewards();  // two rewards for one offer
  EXPECT_TRUE(platform->isInUse);
  EXPECT_FALSE(StaysOpen());
  EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"HelperPop", "HelperTap", "HelperTap", "HelperSuccess"}));
}

TEST_F(TopGuardHireDialogTest, GemsHireWhenThereAreEnoughAndOtherwiseTakeNothing) {
  struct Case {
    int gems;
    int gemsLeft;
    bool hired;
  };
  // The price is 50 gems, so 49 falls one short and 50 leaves exactly zero. The refused case has
  // to run first: both rounds share one platform, and after a hire isInUse would already be true.
  for (const Case& c : {Case{49, 49, false}, Case{50, 0, true}}) {
    SCOPED_TRACE(c.gems);
    GF::UserData->SetDIAMOND(c.gems);
    ASSERT_NE(OpenOffer(TopGuardHireFrom::BackAIEnable), nullptr);
    TapButton("DIAMOND");
    EXPECT_EQ(GF::UserData->DIAMOND(), c.gemsLeft);
    EXPECT_EQ(platform->isInUse, c.hired);
    EXPECT_EQ(StaysOpen(), !c.hired);
    // A refused payment leaves the dialog open, so it is closed here; after a hire it is already
    // gone. The wait lets the closing finish before the next round opens the same dialog.
    if (GF::UI->HasUIForm(dialogId)) TapButton("NO");
    Run(0.3f);
  }
  EXPECT_TRUE(adRequests.empty());
}

TEST_F(TopGuardHireDialogTest, OpenedWithoutItsPlatformOnlyTheRefusalAnswers) {
  // More than the price, so the untouched balance below can't be put down to a lack of gems.
  GF::UserData->SetDIAMOND(100);
  // Opened directly with no parameters, because OpenOffer would always pass the platform.
  dialogId = game::UIExtension::ShowDialog(UIViews::TopGuardHireDialog, {});
  Run(0.5f);
  ASSERT_NE(Logic<TopGuardHireDialog>(dialogId), nullptr);
  TapButton("AD");
  TapButton("DIAMOND");
  EXPECT_TRUE(StaysOpen());
  EXPECT_TRUE(adRequests.empty());
  EXPECT_EQ(GF::UserData->DIAMOND(), 100);
  // Going back counts as a refusal and needs no platform, so the player is never stuck in the
  // dialog.
  PressBack();
  EXPECT_FALSE(StaysOpen());
}

}  // namespace
