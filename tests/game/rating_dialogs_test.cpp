/*
 * Drives the two rating dialogs through their buttons and checks what they leave behind: saved
 * flags, opened pages and whether the form is still there. The star dialog keeps a chosen star
 * count that decides at RATE whether the store opens, and it closes afterwards. The other dialog
 * stays open after RATE and runs a callback when it is closed. Forms are looked up by serial id
 * after Run has given them time to close.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "framework/settings_store.h"
#include "game/data/const.h"
#include "game/ui/ratings_dialog.h"
#include "game/ui/star_rating_dialog.h"
#include "ui_game.h"

namespace {

constexpr const char* kStorePage = "market://details?id=com.arenaidle.game";

class RatingDialogsTest : public ui_test::UiGame {
 protected:
  // Reads the display and not the dialog's own count: a star is lit when its Checkmark child is
  // active. The result follows the order of star_bts.
  static std::vector<bool> Lit(const game::StarRatingDialog& dialog) {
    std::vector<bool> lit;
    for (const auto& star : dialog.star_bts) lit.push_back(star->gameObject().Find("Checkmark")->activeSelf());
    return lit;
  }
};

TEST_F(RatingDialogsTest, TheStarDialogOpensOnFiveAndLightsTheStarsUpToTheTappedOne) {
  auto* dialog = OpenForm<game::StarRatingDialog>(game::UIViews::StarRateDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Star(), 5);
  EXPECT_EQ(Lit(*dialog), std::vector<bool>(5, true));
  EXPECT_EQ(dialog->tipText->text, "Enjoying Arena Idle?\n<size=30>Tap a star to rate it.</size>");
  // Button ids count from 0 and stars from 1, so STAR_1 means two stars.
  Click(*dialog, "STAR_1");
  EXPECT_EQ(dialog->Star(), 2);
  EXPECT_EQ(Lit(*dialog), (std::vector<bool>{true, true, false, false, false}));
}

// Only a five-star rating goes on to the store; every rating is remembered, so the dialog is not
// offered again.
TEST_F(RatingDialogsTest, RatingRemembersItAndOnlyFiveStarsOpenTheStore) {
  struct Case {
    const char* star;
    bool opensStore;
  };
  for (const Case& c : {Case{"STAR_3", false}, Case{"STAR_0", false}, Case{"STAR_4", true}}) {
    SCOPED_TRACE(c.star);
    // The rounds share one game, so the flag and the opened pages of the previous round are
    // cleared first. In star counts the rounds are 4, 1 and 5.
    framework->settings().RemoveSetting(game::StarRatingDialog::kRatedKey);
    urls.clear();
    auto* dialog = OpenForm<game::StarRatingDialog>(game::UIViews::StarRateDialog);
    ASSERT_NE(dialog, nullptr);
    int serial = dialog->serialId();
    Click(*dialog, c.star);
    Click(*dialog, "RATE");
    EXPECT_TRUE(framework->settings().GetBool(game::StarRatingDialog::kRatedKey));
    EXPECT_EQ(urls, c.opensStore ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
    Run(0.5f);
    EXPECT_EQ(Form(serial), nullptr) << "rating closes it";
  }
}

TEST_F(RatingDialogsTest, TheRatingsDialogMarksItselfSeenAndRatingLeavesItOpen) {
  int hides = 0;
  auto* dialog = OpenForm<game::RatingsDialog>(game::UIViews::RatingsDialog,
                                               {game::Const::UIParmKey::OnHide([&hides] { ++hides; })});
  ASSERT_NE(dialog, nullptr);
  int serial = dialog->serialId();
  // The shown flag is set by opening alone, while the clicked flag waits for RATE.
  EXPECT_TRUE(framework->settings().GetBool(game::RatingsDialog::kShownKey));
  EXPECT_FALSE(framework->settings().HasSetting(game::RatingsDialog::kClickedKey));

  Click(*dialog, "RATE");
  Run(0.5f);
  EXPECT_EQ(urls, std::vector<std::string>{kStorePage});
  EXPECT_TRUE(framework->settings().GetBool(game::RatingsDialog::kClickedKey));
  ASSERT_NE(Form(serial), nullptr) << "it stays open";
  // RATE does not count as hiding, so the callback waits for CLOSE.
  EXPECT_EQ(hides, 0);

  Click(*dialog, "CLOSE");
  Run(0.5f);
  EXPECT_EQ(Form(serial), nullptr);
  EXPECT_EQ(hides, 1);
  Run(0.5f);
  EXPECT_EQ(hides, 1) << "the offer goes on once";
}

TEST_F(RatingDialogsTest, TheBackKeyClosesTheRatingsDialogAndRunsItsOnHideOnce) {
  int hides = 0;
  auto* dialog = OpenForm<game::RatingsDialog>(game::UIViews::RatingsDialog,
                                               {game::Const::UIParmKey::OnHide([&hides] { ++hides; })});
  ASSERT_NE(dialog, nullptr);
  // Two presses in a row: the second must not run the callback again.
  PressBack();
  PressBack();
  Run(0.5f);
  EXPECT_EQ(Form(dialog->serialId()), nullptr);
  EXPECT_EQ(hides, 1);
}

}  // namespace
