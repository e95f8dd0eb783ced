/*
 * Opens probe forms through UIExtension in a running UI and checks their life from load to close:
 * sorting, fades, input, callbacks and labels. Opening takes effect over frames, so the tests step
 * time between a request and what they expect of it. Later tests press the back key over stacked
 * forms in different groups and set the height a notch covers before the UI starts.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/data/const.h"
#include "game/ui/ui_extension.h"
#include "ui_game.h"

namespace {

using game::GF;
using game::ParamMap;
namespace UIExtension = game::UIExtension;
using Key = game::Const::UIParmKey;
using ui_test::kProbeDialog;
using ui_test::kProbeDialog2;
using ui_test::kProbeForm;
using ui_test::kProbeInstant;
using ui_test::ProbeForm;

class UIFormBaseTest : public ui_test::UiGame {
 protected:
  // The frame lets the requested form finish loading. Tests that look at the loading state itself
  // call ShowUIForm directly.
  int Open(game::UIViews view, ParamMap parms = {}) {
    int id = UIExtension::ShowUIForm(view, std::move(parms));
    Frame();
    return id;
  }
};

TEST_F(UIFormBaseTest, AnIdWithoutARowOpensNothing) {
  // The id is looked up before anything loads: with no row for 77 the call returns -1 and logs the
  // id.
  EXPECT_EQ(UIExtension::ShowUIForm(static_cast<game::UIViews>(77), {}), -1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "UI表不存在id:77"));
}

TEST_F(UIFormBaseTest, TheSameFormTwiceWhileItLoadsGivesMinusOne) {
  int first = UIExtension::ShowUIForm(kProbeDialog, {});
  EXPECT_GT(first, 0);
  EXPECT_TRUE(UIExtension::IsLoadingUIForm(kProbeDialog));
  // The second request comes before any frame has run, so the first is still loading and this one
  // is turned away. The count after the frame confirms that no second copy was queued.
  EXPECT_EQ(UIExtension::ShowUIForm(kProbeDialog, {}), -1);
  Frame();
  EXPECT_TRUE(UIExtension::HasUIForm(kProbeDialog));
  EXPECT_EQ(GF::UI->GetUIForms(UIExtension::GetUIFormAssetName(kProbeDialog)).size(), 1u);
}

TEST_F(UIFormBaseTest, TheCallersSortOrderWinsOverTheRow) {
  int fromRow = Open(kProbeDialog);
  // The first dialog passes no order and gets 140 from its row; this one passes 7, which replaces
  // its row's value.
  int fromCaller = Open(kProbeDialog2, {Key::SortOrder(7)});
  ASSERT_NE(Logic(fromRow), nullptr);
  ASSERT_NE(Logic(fromCaller), nullptr);
  EXPECT_TRUE(Logic(fromRow)->UICanvas()->overrideSorting);
  EXPECT_EQ(Logic(fromRow)->UICanvas()->sortingOrder, 140);
  EXPECT_EQ(Logic(fromCaller)->UICanvas()->sortingOrder, 7);
}

TEST_F(UIFormBaseTest, AFadingFormTakesInputOnlyOnceItIsShownAndTellsItsOpener) {
  ProbeForm* shownWith = nullptr;
  int id = Open(kProbeForm, {Key::OnShow([&](game::UIFormBase* f) { shownWith = dynamic_cast<ProbeForm*>(f); })});
  ProbeForm* form = Logic(id);
  ASSERT_NE(form, nullptr);
  // OnShow has already run by the time Open returns, with the form still fading in and closed to
  // input. An opener must not take it as a sign that the form is usable.
  EXPECT_EQ(shownWith, form);
  EXPECT_FALSE(form->Interactable());
  world.time().timeScale = 0;  // the fade runs on real time
  // Part of the way through the fade: alpha has left zero, but neither input nor the completion
  // call has come. After another 0.3 s both have, and completion was reported once.
  Run(0.2f);
  EXPECT_FALSE(form->Interactable());
  EXPECT_GT(form->canvasGroup()->alpha, 0.0f);
  EXPECT_EQ(form->showCompletes, 0);
  Run(0.3f);
  EXPECT_TRUE(form->Interactable());
  EXPECT_FLOAT_EQ(form->canvasGroup()->alpha, 1.0f);
  EXPECT_EQ(form->showCompletes, 1);
}

TEST_F(UIFormBaseTest, WithoutAnOpenAnimationTheFormIsInteractableAtOnce) {
  int id = Open(kProbeInstant);
  ASSERT_NE(Logic(id), nullptr);
  EXPECT_TRUE(Logic(id)->Interactable());
}

TEST_F(UIFormBaseTest, TheCloseFadeTakesNoInputAndClosesAfterAFifthOfASecond) {
  int hidden = 0;
  std::vector<std::string> clicks;
  ParamMap parms{Key::OnHide([&] { ++hidden; }),
                 Key::OnButtonClick([&](engine::Object*, const std::string& btId) { clicks.push_back(btId); })};
  int id = Open(kProbeDialog, std::move(parms));
  // Lets the opening fade end first, since a tap during it would be ignored.
  Run(0.5f);
  ProbeForm* form = Logic(id);
  ASSERT_NE(form, nullptr);
  engine::GameObject* ok = form->gameObject().Find("Ok");
  Tap(*ok);
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
  EXPECT_EQ(Played(game::UIFormBase::kClickSound), 1u);

  UIExtension::HideUIForm(id);
  // The fade is now under way: the form still exists but is locked, so the second tap adds no
  // click, and OnHide has not been called.
  Frame();
  EXPECT_TRUE(GF::UI->HasUIForm(id));
  EXPECT_FALSE(form->Interactable());
  Tap(*ok);
  EXPECT_EQ(clicks.size(), 1u) << "a closing form takes no input";
  EXPECT_TRUE(GF::UI->HasUIForm(id));
  EXPECT_EQ(hidden, 0);
  // Together with the frames already run this covers the rest of the fade. OnHide comes once, when
  // the form is really gone.
  Run(0.15f);
  EXPECT_FALSE(GF::UI->HasUIForm(id));
  EXPECT_EQ(hidden, 1);
}

TEST_F(UIFormBaseTest, WithoutACloseAnimationTheFormClosesAtOnce) {
  int hidden = 0;
  int id = Open(kProbeInstant, {Key::OnHide([&] { ++hidden; })});
  UIExtension::HideUIForm(id);
  // No frame runs in between, so closing and OnHide both happen inside the HideUIForm call.
  EXPECT_FALSE(GF::UI->HasUIForm(id));
  EXPECT_EQ(hidden, 1);
}

TEST_F(UIFormBaseTest, ShuttingDownTheUIDoesNotCallOnHide) {
  int hidden = 0;
  Open(kProbeInstant, {Key::OnHide([&] { ++hidden; })});
  // The form is still open here. Shutdown drops it without the callback, so work that hangs on
  // OnHide can't be relied on when the game exits.
  GF::UI->Shutdown();
  EXPECT_EQ(hidden, 0);
}

TEST_F(UIFormBaseTest, LabelsShowTheirKeysTextsOnceBuilt) {
  int id = Open(kProbeInstant);
  ASSERT_NE(Logic(id), nullptr);
  engine::GameObject& root = Logic(id)->gameObject();
  auto text = [&](const char* path) { return root.Find(path)->GetComponent<engine::ui::Text>()->text; };
  EXPECT_EQ(text("Known"), "Shop");
  EXPECT_EQ(text("Missing"), "No such key");
  EXPECT_EQ(text("Unset"), "");
  EXPECT_EQ(text("Hidden"), "Pets");
}

TEST_F(UIFormBaseTest, TheFormsOwnTextsComeFromTheDictionary) {
  // The text is replaced before the form opens, because the labels are filled while it is built.
  GF::Localization->RemoveRawString("Shop");
  GF::Localization->AddRawString("Shop", "Boutique");
  int id = Open(kProbeInstant);
  EXPECT_EQ(Logic(id)->gameObject().Find("Known")->GetComponent<engine::ui::Text>()->text, "Boutique");
}

TEST_F(UIFormBaseTest, GroupsSortAHundredApartByDepth) {
  auto order = [](std::string_view group) {
    return GF::UI->GetUIGroup(group)->root()->GetComponent<engine::ui::Canvas>()->sortingOrder;
  };
  EXPECT_EQ(order("UIForm"), 0);
  EXPECT_EQ(order("Dialog"), 100);
  EXPECT_EQ(order("Tips"), 200);
}

// Which form the back key closes, across the three groups.
struct BackKeyCase {
  const char* name;
  bool openForm, openDialog, openDialog2, openToast;
  const char* closed;  // "form", "dialog", "dialog2" or "" for none
};

class BackKeyTest : public UIFormBaseTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, ClosesOnlyTheTopFormWhenItAllowsIt) {
  const BackKeyCase& c = GetParam();
  // A form that a case doesn't open keeps the id -1, which stillOpen below reports as open, so the
  // three checks hold for each mix of forms.
  int form = c.openForm ? Open(kProbeForm) : -1;
  int dialog = c.openDialog ? Open(kProbeDialog) : -1;
  int dialog2 = c.openDialog2 ? Open(kProbeDialog2) : -1;
  if (c.openToast) UIExtension::ShowToast("hello", 5);
  // Lets the opening fades finish before the key is pressed; the 0.3 s after it outlasts the
  // closing fade of 0.2 s.
  Run(0.5f);
  PressBack();
  Run(0.3f);
  auto stillOpen = [&](int id) { return id == -1 || GF::UI->HasUIForm(id); };
  EXPECT_EQ(stillOpen(form), std::string(c.closed) != "form");
  EXPECT_EQ(stillOpen(dialog), std::string(c.closed) != "dialog");
  EXPECT_EQ(stillOpen(dialog2), std::string(c.closed) != "dialog2");
}

// In the second case a toast in the higher Tips group doesn't shield the form below. In the third,
// dialog2 is on top and refuses, and that ends the press: the dialog and form under it stay,
// although each would close if it were on top.
INSTANTIATE_TEST_SUITE_P(Groups, BackKeyTest,
                         ::testing::Values(BackKeyCase{"dialogOverForm", true, true, false, false, "dialog"},
                                           BackKeyCase{"formAloneWithAToastAbove", true, false, false, true, "form"},
                                           BackKeyCase{"topDialogRefusesSoNothingCloses", true, true, true, false, ""},
                                           BackKeyCase{"menuOnTopRefuses", false, false, false, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFormBaseTest, OnePressClosesOneFormEvenWhenTheTopClosesAtOnce) {
  // The same view can be open twice, because Open lets the first finish loading before the second
  // is requested. Having no closing fade, the upper one is gone while the press is still being
  // handled, so a search that carried on would find the lower one and close it too.
  int lower = Open(ui_test::kProbeInstantDialog);
  int upper = Open(ui_test::kProbeInstantDialog);
  ASSERT_NE(lower, upper);
  PressBack();
  EXPECT_FALSE(GF::UI->HasUIForm(upper));
  EXPECT_TRUE(GF::UI->HasUIForm(lower));
  PressBack();
  EXPECT_FALSE(GF::UI->HasUIForm(lower));
}

class NotchTest : public UIFormBaseTest, public ::testing::WithParamInterface<float> {
 protected:
  // Set before the UI starts, so that the inset is already known when the form is built and its
  // bar is placed.
  void BeforeBoot() override { world.input().safeAreaTop = GetParam(); }
};

TEST_P(NotchTest, TheTopBarMovesDownByWhatTheNotchCovers) {
  int id = Open(kProbeInstant);
  ASSERT_NE(Logic(id), nullptr);
  const engine::RectTransform* bar = Logic(id)->topBar.get();
  ASSERT_NE(bar, nullptr);
  float covered = GetParam();
  EXPECT_FLOAT_EQ(bar->anchoredPosition().x, 12);
  // An inset below one unit is ignored and the bar keeps its own offset of -5, as with 0 and 0.5.
  // With 88 the offset becomes -88, replacing the -5 rather than adding to it; x stays at 12
  // throughout.
  EXPECT_FLOAT_EQ(bar->anchoredPosition().y, covered >= 1 ? -covered : -5);
}

INSTANTIATE_TEST_SUITE_P(SafeArea, NotchTest, ::testing::Values(0.0f, 0.5f, 88.0f));

}  // namespace
