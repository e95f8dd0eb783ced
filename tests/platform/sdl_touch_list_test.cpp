/*
 * Checks the touch list the input mapper keeps, in which fingers and the held left mouse button
 * appear side by side. Events go through one mapper and one input, so a touch begun by one event
 * is moved or ended by a later one, and NewFrame separates the frames.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_input_mapper.h"

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so motion and button events must be filled through their own member.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

class SdlTouchListTest : public ::testing::Test {
 protected:
  void Feed(const SDL_Event& e) { mapper.Apply(e, input, signals); }
  platform::SdlInputMapper mapper;
  engine::Input input;
  platform::WindowSignals signals;
};

TEST_F(SdlTouchListTest, EveryFingerIsListedInPixels) {
  input.screenSize = {540, 960};
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  ASSERT_EQ(input.touches.size(), 2u);
  // Touches are listed in order of arrival, so finger 8 is at index 1: 0.9 * 540 = 486 and 0.9 *
  // 960 = 864.
  EXPECT_EQ(input.touches[1].position, engine::Vector2(486, 864));
  input.NewFrame();
  Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.9f));
  EXPECT_EQ(input.touches[1].phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Stationary);
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Ended);
  // The ended finger leaves the list here, and finger 8 remains.
  input.NewFrame();
  EXPECT_EQ(input.touches.size(), 1u);
}

TEST_F(SdlTouchListTest, TheHeldMouseButtonIsOneTouch) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  EXPECT_TRUE(input.mouseButtonHeld);
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].fingerId, engine::Input::kMouseFingerId);
  input.NewFrame();
  Feed(Mouse(SDL_MOUSEMOTION, 110, 190));
  EXPECT_EQ(input.touches[0].deltaPosition, engine::Vector2(10, -10));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 110, 190));
  EXPECT_FALSE(input.mouseButtonHeld);
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Ended);
  // The released touch is dropped first, so the motion below meets an empty list.
  input.NewFrame();
  Feed(Mouse(SDL_MOUSEMOTION, 300, 300));
  EXPECT_TRUE(input.touches.empty()) << "a mouse moving with no button held is no touch";
}

}  // namespace
