/*
 * Drives the touch list of Input by hand, the way a frame loop would, and checks each finger's
 * phase and delta after the calls. NewFrame is the boundary between frames: it turns a finger that
 * has not moved Stationary, zeroes its delta and drops fingers that ended in the frame before.
 */
#include <gtest/gtest.h>

#include "engine/input.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {

TEST(InputTouchTest, AFingerGoesThroughItsPhasesFrameByFrame) {
  Input input;
  input.BeginTouch(3, {10, 10});
  input.MoveTouch(3, {12, 10});
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Began) << "the frame it went down in";
  EXPECT_EQ(input.touches[0].deltaPosition, Vector2(2, 0));

  input.NewFrame();
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches[0].deltaPosition, Vector2(0, 0));
  input.MoveTouch(3, {12, 10});
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Stationary) << "no movement is no move";

  input.MoveTouch(3, {15, 6});
  input.MoveTouch(3, {16, 4});
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches[0].deltaPosition, Vector2(4, -6)) << "moves within a frame add up";

  // An ended finger stays in the list for the rest of its last frame, so code polling touches can
  // still see it; the next NewFrame removes it.
  input.NewFrame();
  input.EndTouch(3, {16, 4});
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
  input.NewFrame();
  EXPECT_TRUE(input.touches.empty());
}

TEST(InputTouchTest, FingersKeepTheOrderTheyWentDownInAndLeaveOnTheirOwn) {
  Input input;
  input.BeginTouch(1, {0, 0});
  input.BeginTouch(2, {5, 5});
  input.NewFrame();
  // The third argument makes the finger leave as Canceled instead of Ended.
  input.EndTouch(1, {0, 0}, true);
  input.MoveTouch(7, {1, 1});  // an unknown finger changes nothing
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Canceled);
  input.NewFrame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].fingerId, 2);
  input.BeginTouch(1, {9, 9});
  EXPECT_EQ(input.touches[1].fingerId, 1);
}

}  // namespace
