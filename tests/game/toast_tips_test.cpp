/*
 * Opens toasts through UIExtension in a running UI and steps frames to watch them appear, time out
 * and close. Two guards are checked separately, one for empty text before a form is requested and
 * one for a form that opens without content. The width tests then read the laid-out label, which
 * must stay within maxWidth and break long text into lines.
 */
#include "game/ui/toast_tips.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "game/ui/ui_extension.h"
#include "ui_game.h"

namespace {

using game::GF;
using game::ToastTips;
namespace UIExtension = game::UIExtension;

class ToastTipsTest : public ui_test::UiGame {
 protected:
  // Looks the form up afresh on each call, since a pointer kept from earlier would dangle once the
  // toast has closed. Null means that no toast is open.
  ToastTips* Toast() {
    framework::UIForm* form = GF::UI->GetUIForm(UIExtension::GetUIFormAssetName(game::UIViews::ToastTips));
    return form ? dynamic_cast<ToastTips*>(form->logic()) : nullptr;
  }
};

TEST_F(ToastTipsTest, AnEmptyTextOpensNothing) {
  UIExtension::ShowToast("", 2);
  // Checked before a frame runs, which tells a toast that was never requested from one that opened
  // and closed again.
  EXPECT_FALSE(UIExtension::IsLoadingUIForm(game::UIViews::ToastTips));
  Frame();
  EXPECT_EQ(Toast(), nullptr);
}

TEST_F(ToastTipsTest, AToastWithoutContentClosesAtOnce) {
  // Goes around ShowToast, whose own check would stop an empty toast before the form could open.
  int id = UIExtension::ShowUIForm(game::UIViews::ToastTips, {});
  Frame();
  EXPECT_FALSE(GF::UI->HasUIForm(id));
}

TEST_F(ToastTipsTest, TheMessageShowsForItsDurationOnRealTime) {
  // With the game's time stopped, a timer on scaled time would never run out and the toast would
  // stay.
  world.time().timeScale = 0;
  UIExtension::ShowToast("Not enough money", 1.0f);
  Frame();
  ToastTips* toast = Toast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->toastText()->text, "Not enough money");
  EXPECT_FLOAT_EQ(toast->duration(), 1.0f);
  Run(0.9f);
  EXPECT_NE(Toast(), nullptr);
  // About 1.4 s have now passed, beyond the 1.0 s duration plus the fade.
  Run(0.5f);  // the timer, then the 0.2 s fade
  EXPECT_EQ(Toast(), nullptr);
}

struct WidthCase {
  const char* name;
  std::string text;
  bool wraps;
};

class ToastWidthTest : public ToastTipsTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ToastWidthTest, TheLabelIsNeverWiderThanMaxWidth) {
  UIExtension::ShowToast(GetParam().text, 5);
  // A few frames let the layout give the label its size before it is measured; the 5 s duration
  // keeps the toast open meanwhile.
  Run(0.2f);
  ToastTips* toast = Toast();
  ASSERT_NE(toast, nullptr);
  engine::ui::LayoutElement* element = toast->toastEle();
  ASSERT_TRUE(element->enabled());
  EXPECT_LE(element->preferredWidth, ToastTips::maxWidth);
  float width = toast->toastText()->rectTransform()->rect().width;
  // The small margin allows for float rounding in the layout.
  EXPECT_LE(width, ToastTips::maxWidth + 0.01f);
  EXPECT_GT(width, 0);
  EXPECT_EQ(toast->toastText()->layout().lines.size() > 1, GetParam().wraps);
}

// The lambda puts each case's name into the test name, so a failure reads as short or long instead
// of an index.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToastWidthTest,
    ::testing::Values(WidthCase{"short", "Saved", false},
                      WidthCase{"long", "Your workers are tired, hire a guard to keep the arena running tonight",
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
