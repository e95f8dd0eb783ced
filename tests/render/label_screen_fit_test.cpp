/*
 * Checks how a label is shifted and faded to suit a portrait screen. A table of cases runs through
 * FitLabel against one fixed screen, HUD and player, comparing the returned shift and alpha. A
 * separate test calls the covering sums directly, where no shift takes part.
 */
#include "render/label_screen_fit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using engine::Rect;

namespace {

// A 540 x 960 portrait screen with the HUD's top band and one follower pill on the left.
const Rect kScreenRect{0, 0, 540, 960};
const std::vector<Rect> kHud{{0, 760, 540, 200}, {10, 600, 90, 30}};
// The player stands in the middle of the screen.
const Rect kPlayer{250, 300, 40, 80};

struct FitCase {
  const char* what;
  Rect label;
  // When false, a label wholly outside stays unmoved, and one partly inside is pulled in but
  // faded: 30 of 60 units inside gives alpha 0.5.
  bool anchorOnScreen;
  bool liftOffPlayer;
  float shiftX, shiftY, alpha;
};

class LabelScreenFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelScreenFitTest, MovesAndFadesTheLabel) {
  const FitCase& c = GetParam();
  const render::LabelFit fit =
      render::FitLabel(c.label, {kScreenRect, kHud, kPlayer}, c.anchorOnScreen, c.liftOffPlayer);
  EXPECT_NEAR(fit.shift.x, c.shiftX, 0.01f);
  EXPECT_NEAR(fit.shift.y, c.shiftY, 0.01f);
  EXPECT_NEAR(fit.alpha, c.alpha, 0.01f);
}

// Labels stop 4 units inside the screen: a left edge at -30 moves by 34. Fading is measured after
// the shift: the label at -40 lands on 4 to 64, where the pill hides 54 of its 60 units. The full
// lift ends 4 above the player's top, 384 - 330 = 54, and overlapping 20 of his 40 units of width
// gives half, 27.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelScreenFitTest,
    ::testing::Values(
        FitCase{"in the clear", {200, 400, 60, 20}, true, true, 0, 0, 1},
        FitCase{"cut by the left edge", {-30, 400, 60, 20}, true, true, 34, 0, 1},
        FitCase{"cut by the right edge", {500, 400, 60, 20}, true, true, -24, 0, 1},
        FitCase{"cut by the bottom edge", {200, -10, 60, 20}, true, false, 0, 14, 1},
        FitCase{"wider than the screen is centred", {-100, 400, 740, 20}, true, true, 0, 0, 1},
        FitCase{"of something far off screen", {600, 400, 60, 20}, false, true, 0, 0, 1},
        FitCase{"of something just off screen comes in, half faded", {510, 400, 60, 20}, false, true, -34, 0, 0.5f},
        FitCase{"wholly under the top bar", {200, 800, 60, 20}, true, true, 0, 0, 0},
        FitCase{"a quarter under the top bar", {200, 745, 60, 20}, true, true, 0, 0, 0.5f},
        FitCase{"on a follower pill", {20, 605, 60, 20}, true, true, 0, 0, 0},
        FitCase{"brought in at the edge under a pill", {-40, 605, 60, 20}, true, true, 44, 0, 0},
        FitCase{"standing on the player is lifted over his head", {240, 330, 60, 20}, true, true, 0, 54, 1},
        FitCase{"painted on the floor under the player stays", {240, 330, 60, 20}, true, false, 0, 0, 1},
        FitCase{"half across the player is lifted half", {270, 330, 60, 20}, true, true, 0, 27, 1},
        FitCase{"beside the player stays", {300, 330, 60, 20}, true, true, 0, 0, 1}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
      // Test names cannot hold spaces or commas, so these become underscores; texts that differ
      // only in such characters would collide.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(HudFadeTest, AddsUpWhatEveryBlockCoversAndIgnoresEmptyPictures) {
  const std::vector<Rect> halves{{0, 0, 50, 100}, {50, 0, 50, 100}};
  EXPECT_FLOAT_EQ(render::HudFade({40, 10, 20, 20}, halves), 0);
  EXPECT_FLOAT_EQ(render::HudFade({40, 10, 20, 20}, {}), 1);
  EXPECT_FLOAT_EQ(render::CoveredShare({40, 10, 0, 20}, halves[0]), 0);
  EXPECT_FLOAT_EQ(render::CoveredShare({40, 10, 20, 20}, halves[0]), 0.5f);
}

}  // namespace
