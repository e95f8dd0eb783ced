/*
 * Feeds screen sizes to the fitter and checks the chain from fit mode to match factor to camera
 * size, once per named screen.
 */
#include "game/boot/screen_size_fitter.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  const char* name;
  float width, height;
  game::ScreenFitMode mode;
  float match;
  float orthographicSize;
};

class ScreenSizeFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenSizeFitterTest, PicksTheMatchAndTheCameraSize) {
  game::ScreenSizeFitter fitter;
  const FitCase& c = GetParam();
  game::ScreenFitMode mode = fitter.ModeFor(c.width, c.height);
  EXPECT_EQ(mode, c.mode);
  EXPECT_FLOAT_EQ(game::ScreenSizeFitter::MatchFactor(mode), c.match);
  EXPECT_NEAR(fitter.OrthographicSize(mode, c.width, c.height), c.orthographicSize, 0.01f);
}

// The design ratio 750 / 1334 is about 0.5622. The desktop window, at 0.5625, is just wider and
// already fits by height. The tall phone, at 0.45, fits by width, and its camera grows to 6.67 *
// 0.5622 / 0.45, about 8.33, to keep the design width in view.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeFitterTest,
                         ::testing::Values(FitCase{"ExactlyTheDesignRatio", 750, 1334, game::ScreenFitMode::Width, 0,
                                                   6.67f},
                                           FitCase{"Tablet", 1536, 2048, game::ScreenFitMode::Height, 1, 6.67f},
                                           FitCase{"TallPhone", 1080, 2400, game::ScreenFitMode::Width, 0, 8.33f},
                                           FitCase{"DesktopWindow", 540, 960, game::ScreenFitMode::Height, 1, 6.67f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
