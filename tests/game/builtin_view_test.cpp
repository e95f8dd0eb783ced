/*
 * Drives the boot view through world steps and checks its loading bar, its wait for a video ad and
 * its joystick. The fixture owns a world, hands the view two hooks and steps once, so that the
 * view has started before a test begins. Tests then call the view and let time pass, because the
 * bar, a pending hide and the ad wait progress over frames, while the joystick's alpha changes
 * inside the call.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/boot/builtin_view_component.h"

namespace {

class BuiltinViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = world.CreateGameObject("BuiltinView")->AddComponent<game::BuiltinViewComponent>();
    // The view asks the first hook whether an ad is ready, so a test can flip adReady in the
    // middle of a wait; failure texts land in toasts through the second.
    view->SetAdHooks({[this] { return adReady; }, [this](const std::string& text) { toasts.push_back(text); }});
    world.Step(0.0f);  // starts the view
  }
  // The small margin keeps rounding in the summed t from adding a step: 0.25 s at 0.05 s is five
  // steps, even if t ends just below 0.25.
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
  }

  engine::World world;
  game::BuiltinViewComponent* view = nullptr;
  bool adReady = false;
  std::vector<std::string> toasts;
};

TEST_F(BuiltinViewTest, StartsWithTheBarAtZeroAndTheJoystickTransparent) {
  EXPECT_TRUE(view->loadingProgressShown());
  EXPECT_EQ(view->progressFill(), 0);
  EXPECT_EQ(view->progressText(), "0%");
  EXPECT_EQ(view->joystickAlpha(), 0);
  EXPECT_FALSE(view->IsAdLoading());
  EXPECT_FALSE(view->firstLoadingIconShown());
  EXPECT_TRUE(view->secondLoadingIconShown());
}

TEST_F(BuiltinViewTest, ABarStepTakesItsDistanceInSecondsAndShowsWholePercent) {
  view->SetLoadingProgress(0.5f);
  // The bar covers 0.5 in 0.5 s, so it is still on its way after 0.25 s and there after 0.55 s.
  Run(0.25f);
  EXPECT_GT(view->progressFill(), 0.0f);
  EXPECT_LT(view->progressFill(), 0.5f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(view->progressFill(), 0.5f);
  EXPECT_EQ(view->progressText(), "50%");
  view->SetLoadingProgress(1.0f / 3.0f);
  Run(0.5f);
  EXPECT_EQ(view->progressText(), "33%");
}

TEST_F(BuiltinViewTest, SettingTheSameProgressChangesNothing) {
  view->SetLoadingProgress(0);
  world.Step(0.05f);
  EXPECT_EQ(view->progressFill(), 0);
  EXPECT_EQ(view->progressText(), "0%");
}

TEST_F(BuiltinViewTest, HidingWaitsForTheBarToReachItsValue) {
  view->SetLoadingProgress(1);
  Run(0.2f);
  view->HideLoadingProgress();
  // A full bar needs 1 s: at 0.7 s the hide is still pending, at 1.1 s it has gone through.
  Run(0.5f);
  EXPECT_TRUE(view->loadingProgressShown());
  EXPECT_TRUE(view->layout().loadingProgressNode->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(view->loadingProgressShown());
  EXPECT_FALSE(view->layout().loadingProgressNode->activeSelf());
  EXPECT_FALSE(view->layout().bootBackdrop->activeSelf());
  EXPECT_EQ(view->progressText(), "100%");
}

TEST_F(BuiltinViewTest, ShowingAgainCancelsAPendingHide) {
  view->SetLoadingProgress(1);
  view->HideLoadingProgress();
  view->ShowLoadingProgress();
  view->SetLoadingProgress(0.5f);
  // Long enough for the bar to come to rest at 0.5, the moment at which a hide left pending would
  // act.
  Run(1.5f);
  EXPECT_TRUE(view->loadingProgressShown());
}

TEST_F(BuiltinViewTest, AStillBarHidesAtOnce) {
  view->HideLoadingProgress();
  world.Step(0.01f);
  EXPECT_FALSE(view->loadingProgressShown());
  EXPECT_FALSE(view->layout().loadingProgressNode->activeSelf());
}

TEST_F(BuiltinViewTest, TheObjectsFollowTheState) {
  const game::BuiltinViewLayout& ui = view->layout();
  EXPECT_FALSE(ui.loadingIcons[0]->activeSelf());
  EXPECT_TRUE(ui.loadingIcons[1]->activeSelf());
  EXPECT_FALSE(ui.adLoadingMask->activeSelf());
  EXPECT_FALSE(ui.adBreakObj->activeSelf());
  EXPECT_TRUE(ui.bootBackdrop->activeSelf());
  view->SetLoadingProgress(0.5f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(ui.progressImg->fillAmount, 0.5f);
  EXPECT_EQ(ui.progressText->text, "50%");
  view->ShowAdBreak(true);
  view->WaitAndShowVideoAd(5, [] {});
  world.Step(0.01f);
  EXPECT_TRUE(ui.adBreakObj->activeSelf());
  EXPECT_TRUE(ui.adLoadingMask->activeSelf());
}

TEST_F(BuiltinViewTest, TheBarMovesWhileTheGameIsPaused) {
  // At time scale 0 scaled time stands still, so the bar must run on unscaled time.
  world.time().timeScale = 0;
  view->SetLoadingProgress(1);
  Run(1.1f);
  EXPECT_FLOAT_EQ(view->progressFill(), 1);
}

TEST_F(BuiltinViewTest, AReadyAdRunsTheCallbackOnTheFirstCheck) {
  adReady = true;
  int calls = 0;
  view->WaitAndShowVideoAd(5, [&] { ++calls; });
  // No step lies between the call and this check, so the callback has run inside
  // WaitAndShowVideoAd.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(view->IsAdLoading());
}

TEST_F(BuiltinViewTest, AnAdBecomingReadyIsFoundByTheNextCheck) {
  int calls = 0;
  view->WaitAndShowVideoAd(5, [&] { ++calls; });
  EXPECT_TRUE(view->IsAdLoading());
  Run(0.5f);
  adReady = true;
  Run(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(view->IsAdLoading());
  EXPECT_TRUE(toasts.empty());
}

TEST_F(BuiltinViewTest, NoAdWithinTheTimeoutShowsTheToastOnly) {
  int calls = 0;
  view->WaitAndShowVideoAd(1, [&] { ++calls; });
  Run(0.9f);
  EXPECT_TRUE(toasts.empty());
  Run(0.3f);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "Loading failed! Please try again later.");
  EXPECT_FALSE(view->IsAdLoading());
  // An ad that turns up after the timeout comes too late: the wait has ended and the callback no
  // longer runs.
  adReady = true;
  Run(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(BuiltinViewTest, JoystickShowsAndAsksForRelayoutAtTheEndOfTheFrame) {
  view->SetJoystickEnable(true);
  EXPECT_TRUE(view->JoystickEnable());
  EXPECT_EQ(view->joystickAlpha(), 1);
  // Alpha changes within the setter, but the relayout request appears only after a frame has run.
  EXPECT_FALSE(view->joystickNeedsRelayout());
  world.Step(0.01f);
  EXPECT_TRUE(view->joystickNeedsRelayout());
  view->SetJoystickEnable(false);
  EXPECT_EQ(view->joystickAlpha(), 0);
}

TEST_F(BuiltinViewTest, TheJoystickControlIsTransparentUntilEnabled) {
  engine::ui::VirtualJoystick& stick = view->Joystick();
  EXPECT_FALSE(stick.isShown());
  view->SetJoystickEnable(true);
  EXPECT_TRUE(stick.isShown());
  EXPECT_TRUE(stick.isActiveAndEnabled());
  view->SetJoystickEnable(false);
  EXPECT_FALSE(stick.isShown());
  EXPECT_FALSE(stick.enabled());
  EXPECT_FALSE(view->JoystickEnable());
}

}  // namespace
