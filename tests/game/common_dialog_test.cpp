/*
 * Runs the common dialog inside a booted game, from its parameter map to the tap that closes it.
 * Each test builds the parameters, opens the dialog through UIExtension, taps real buttons and
 * then looks at the action counters and at whether the form is still open. Opening and closing
 * take time, so frames must run after each before the state is read.
 */
#include "game/ui/common_dialog.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/toast_tips.h"
#include "game/ui/ui_extension.h"
#include "ui_game.h"

namespace {

using game::CommonDialog;
using game::GF;
using game::ParamMap;
using Key = game::CommonDialog::Params;
namespace UIExtension = game::UIExtension;

// The booted game opens the shipped dialog and a toast, and a player taps the dialog's buttons.
class CommonDialogTest : public ui_test::UiGame {
 protected:
  // Keeps the serial in dialogId, because the tests still need to ask about the form after it has
  // closed, when the returned pointer no longer stands for an open dialog.
  CommonDialog* OpenDialog(ParamMap parms) {
    dialogId = UIExtension::ShowDialog(game::UIViews::CommonDialog, std::move(parms));
    Run(0.5f);  // opened and faded in
    return Logic<CommonDialog>(dialogId);
  }
  // The actions only count their calls, so a test can tell which button acted and how often.
  // Leaving NegativeAction out of the map is what hides the negative button.
  ParamMap Parms(bool withNegative) {
    ParamMap parms{Key::Title("Out of Money"), Key::Content("Watch an ad for 500<sprite name=USD_1>?"),
                   Key::PositiveAction([this] { ++positive; })};
    if (withNegative) parms.Set(Key::NegativeAction, [this] { ++negative; });
    return parms;
  }
  engine::GameObject& Button(CommonDialog& dialog, int index) { return dialog.buttons.at(index)->gameObject(); }

  int dialogId = -1;
  int positive = 0;
  int negative = 0;
};

TEST_F(CommonDialogTest, ThePositiveButtonRunsItsActionAndClosesTheDialog) {
  // The toast is asked to stay for 3 s and the dialog opens within 0.5 s, so both are up when the
  // top form is checked.
  UIExtension::ShowToast("Saved", 3);
  CommonDialog* dialog = OpenDialog(Parms(true));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(UIExtension::HasUIForm(game::UIViews::ToastTips));
  EXPECT_EQ(dialog->title->text, "Out of Money");
  EXPECT_EQ(dialog->content->text, "Watch an ad for 500<sprite name=USD_1>?");
  // The sprite tag is parsed into a run of its own that carries the sprite's name, so finding that
  // run shows the tag was not left as plain text.
  bool hasIcon = false;
  for (const auto& run : dialog->content->runs()) hasIcon = hasIcon || run.text == "USD_1";
  EXPECT_TRUE(hasIcon);
  EXPECT_EQ(UIExtension::GetTopUIFormId(), dialogId) << "a toast never counts as the top form";

  Tap(Button(*dialog, CommonDialog::kPositiveButton));
  EXPECT_EQ(positive, 1);
  EXPECT_EQ(negative, 0);
  EXPECT_EQ(Played("ui_click.wav"), 1u);
  Run(0.3f);
  EXPECT_FALSE(GF::UI->HasUIForm(dialogId));
}

TEST_F(CommonDialogTest, TheNegativeButtonShowsOnlyWithANegativeAction) {
  CommonDialog* dialog = OpenDialog(Parms(false));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Button(*dialog, CommonDialog::kNegativeButton).activeSelf());
  Tap(Button(*dialog, CommonDialog::kPositiveButton));
  Run(0.3f);
  ASSERT_FALSE(GF::UI->HasUIForm(dialogId));

  // The earlier opening hid the negative button on this instance, so opening has to set its
  // visibility both ways and not only hide it.
  dialog = OpenDialog(Parms(true));  // the pooled instance again
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Button(*dialog, CommonDialog::kNegativeButton).activeSelf());
  Tap(Button(*dialog, CommonDialog::kNegativeButton));
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(positive, 1) << "only the first dialog's positive tap";
  Run(0.3f);
  EXPECT_FALSE(GF::UI->HasUIForm(dialogId));
}

TEST_F(CommonDialogTest, TheCloseButtonClosesWithoutAnActionUnlessShowCloseIsOff) {
  ParamMap parms = Parms(true);
  parms.Set(Key::ShowClose, false);
  CommonDialog* dialog = OpenDialog(std::move(parms));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->closeBt->interactable);
  Tap(dialog->closeBt->gameObject());
  Run(0.3f);
  ASSERT_TRUE(GF::UI->HasUIForm(dialogId));
  // The disabled close button left the dialog open, so it is closed here by its serial before the
  // next one opens.
  UIExtension::HideUIForm(dialogId);
  Run(0.3f);

  dialog = OpenDialog(Parms(true));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->closeBt->interactable);
  Tap(dialog->closeBt->gameObject());
  Run(0.3f);
  EXPECT_FALSE(GF::UI->HasUIForm(dialogId));
  // The sum covers both openings: neither the ignored tap nor the real close may run an action.
  EXPECT_EQ(positive + negative, 0);
}

TEST_F(CommonDialogTest, OtherButtonTagsDoNothing) {
  CommonDialog* dialog = OpenDialog(Parms(true));
  ASSERT_NE(dialog, nullptr);
  // The tag goes straight to the handler, with no tap on a button.
  dialog->ClickButton(2);
  Run(0.3f);
  EXPECT_TRUE(GF::UI->HasUIForm(dialogId));
  EXPECT_EQ(positive + negative, 0);
}

TEST_F(CommonDialogTest, ALinkInTheContentOpensItsAddress) {
  ParamMap parms = Parms(true);
  parms.Set(Key::Content, "Read the <link=\"https://example.com/terms\">terms</link> first");
  CommonDialog* dialog = OpenDialog(std::move(parms));
  ASSERT_NE(dialog, nullptr);
  engine::ui::Text& content = *dialog->content;
  const engine::ui::TextLayout& layout = content.layout();
  ASSERT_GT(layout.glyphs.size(), 14u);
  // A glyph of "terms" and one of "Read", as screen positions.
  auto screenOf = [&](std::size_t glyph) {
    // The glyph's centre goes from the text's space to the world, then into the root canvas, and
    // is measured from that canvas's bottom left corner. Screen positions count down from the top,
    // hence the flipped y. No scale is applied, so one canvas unit is taken as one pixel.
    engine::Vector2 c = layout.glyphs[glyph].box.center();
    engine::Vector3 world3 = content.rectTransform()->TransformPoint({c.x, c.y, 0});
    const engine::ui::Canvas& root = *framework->ui().canvasRoot()->GetComponent<engine::ui::Canvas>();
    engine::Vector3 local = root.transform().InverseTransformPoint(world3);
    engine::Vector2 fromBottomLeft =
        engine::Vector2(local.x, local.y) - root.gameObject().rectTransform()->rect().min();
    return engine::Vector2(fromBottomLeft.x, world.input().screenSize.y - fromBottomLeft.y);
  };
  Tap(screenOf(1));
  EXPECT_TRUE(urls.empty());
  // Glyph 11 falls within "terms" whether or not spaces have glyphs of their own: it is the r if
  // they do and the s if they do not. Glyph 1 is the e of "Read", outside the link.
  Tap(screenOf(11));
  EXPECT_EQ(urls, std::vector<std::string>{"https://example.com/terms"});
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "LinkOpener OnPointerClick()"));
  EXPECT_TRUE(GF::UI->HasUIForm(dialogId)) << "a link opens, the dialog stays";
}

}  // namespace
