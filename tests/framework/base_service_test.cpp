/*
 * Drives a BaseService over an engine::Time to show that the chosen speed and the paused state are
 * kept apart: a pause puts 0 in timeScale while gameSpeed() holds its value, and a resume writes
 * that value back.
 */
#include "framework/base_service.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "log_capture.h"

using namespace framework;

namespace {

TEST(BaseServiceTest, PausingStopsGameTimeAndResumingRestoresTheSpeed) {
  engine::Time time;
  time.timeScale = 0;  // left behind by an earlier run's pause
  BaseService base(time);
  EXPECT_EQ(time.timeScale, 1) << "a new service starts at normal speed";

  base.SetGameSpeed(2);
  base.PauseGame();
  EXPECT_TRUE(base.IsGamePaused());
  EXPECT_EQ(time.timeScale, 0);
  EXPECT_EQ(base.gameSpeed(), 2);
  // Pausing twice must not take the 0 now in timeScale for the speed to restore; the one resume
  // still brings back 2.
  base.PauseGame();
  base.ResumeGame();
  EXPECT_FALSE(base.IsGamePaused());
  EXPECT_EQ(time.timeScale, 2);
}

TEST(BaseServiceTest, ASpeedSetWhilePausedAppliesOnResume) {
  engine::Time time;
  BaseService base(time);
  base.PauseGame();
  base.SetGameSpeed(0.5f);
  EXPECT_EQ(time.timeScale, 0);
  base.ResumeGame();
  EXPECT_EQ(time.timeScale, 0.5f);
  EXPECT_FALSE(base.IsNormalGameSpeed());
  base.ResetNormalGameSpeed();
  EXPECT_TRUE(base.IsNormalGameSpeed());
  EXPECT_EQ(time.timeScale, 1);
}

TEST(BaseServiceTest, ANegativeSpeedStopsTheGameWithAWarning) {
  LogCapture log;
  engine::Time time;
  BaseService base(time);
  base.SetGameSpeed(-3);
  EXPECT_EQ(base.gameSpeed(), 0);
  EXPECT_EQ(time.timeScale, 0);
  EXPECT_FALSE(base.IsGamePaused());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
