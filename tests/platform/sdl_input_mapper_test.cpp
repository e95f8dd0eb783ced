/*
 * Feeds hand-made SDL events through the input mapper and checks what they leave in the engine's
 * input and in the window signals. Small builder functions fill in just the event fields a case
 * needs, and Feed applies an event to the fixture's one mapper, input and signals, so state
 * carries over from event to event. NewFrame marks the frame boundary: it ends the one-frame flags
 * such as pointerPressed and drops ended touches, while held state stays. Finger positions arrive
 * as fractions of the window and mouse positions as pixels, so finger cases set screenSize first.
 */
#include "platform/sdl/sdl_input_mapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// `which` names the mouse the event came from; SDL_TOUCH_MOUSEID there marks an event SDL made up
// from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks the key-down events SDL sends while a key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// SDL carries a new window size in data1 and data2; events without a size leave both at 0.
SDL_Event WindowEvent(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class SdlInputMapperTest : public ::testing::Test {
 protected:
  void Feed(const SDL_Event& e) { mapper.Apply(e, input, signals); }

  platform::SdlInputMapper mapper;
  engine::Input input;
  platform::WindowSignals signals;
};

TEST_F(SdlInputMapperTest, LeftMousePressAndReleaseDriveThePointerInPixelsFromTheTopLeft) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 300));
  EXPECT_TRUE(input.pointerDown);
  EXPECT_TRUE(input.pointerPressed);
  EXPECT_EQ(input.pointerPosition, engine::Vector2(120, 300));

  // The new frame clears the press but not the held state, so a drag shows pointerDown without
  // pointerPressed.
  input.NewFrame();
  Feed(MouseMotion(130, 310));
  EXPECT_TRUE(input.pointerDown);
  EXPECT_FALSE(input.pointerPressed);
  EXPECT_EQ(input.pointerPosition, engine::Vector2(130, 310));

  // The release carries its own position, and the pointer moves there without a motion event in
  // between.
  Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 320));
  EXPECT_FALSE(input.pointerDown);
  EXPECT_TRUE(input.pointerReleased);
  EXPECT_EQ(input.pointerPosition, engine::Vector2(140, 320));
}

TEST_F(SdlInputMapperTest, OtherButtonsAndMouseEventsMadeFromTouchesLeaveThePointerAlone) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  // A left press that would count if it came from a real mouse. The finger behind it is reported
  // by its own event, so taking both would handle one touch twice.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.pointerDown);
  EXPECT_FALSE(input.pointerPressed);
}

TEST_F(SdlInputMapperTest, TheFirstFingerOwnsThePointerUntilItLifts) {
  input.screenSize = {540, 960};
  // Scaled by the screen size: 0.5 * 540 = 270 and 0.25 * 960 = 240.
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  EXPECT_TRUE(input.pointerPressed);
  EXPECT_EQ(input.pointerPosition, engine::Vector2(270, 240));

  // A second finger goes down, moves and lifts while finger 7 is still held; neither the position
  // nor the held state may follow it.
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  Feed(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  EXPECT_TRUE(input.pointerDown);
  EXPECT_EQ(input.pointerPosition, engine::Vector2(270, 240));

  Feed(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.5f));
  EXPECT_EQ(input.pointerPosition, engine::Vector2(54, 480));
  Feed(Finger(SDL_FINGERUP, 7, 0.1f, 0.5f));
  EXPECT_FALSE(input.pointerDown);
  EXPECT_TRUE(input.pointerReleased);

  input.NewFrame();
  // With finger 7 gone, the same finger 8 that was ignored before can take the pointer. A fraction
  // of 1 maps to the full size, 540 by 960.
  Feed(Finger(SDL_FINGERDOWN, 8, 1.0f, 1.0f));
  EXPECT_TRUE(input.pointerPressed);
  EXPECT_EQ(input.pointerPosition, engine::Vector2(540, 960));
}

TEST_F(SdlInputMapperTest, BackKeys) {
  struct Case {
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, 0, true}, {SDLK_AC_BACK, 0, true}, {SDLK_ESCAPE, 1, false}, {SDLK_SPACE, 0, false}};
  for (const Case& c : cases) {
    // Without a fresh frame, backPressed from the SDLK_AC_BACK case would still be set when the
    // repeated Escape expects false.
    input.NewFrame();
    Feed(Key(c.key, c.repeat));
    EXPECT_EQ(input.backPressed, c.back) << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
  }
}

TEST_F(SdlInputMapperTest, ResizeSetsTheScreenSize) {
  Feed(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
  EXPECT_EQ(input.screenSize, engine::Vector2(720, 1280));
  EXPECT_FALSE(signals.quit);
  EXPECT_FALSE(signals.background);
}

TEST_F(SdlInputMapperTest, QuitAndGoingToTheBackgroundReachTheHost) {
  struct Case {
    SDL_Event event;
    bool quit;
    bool background;
  };
  const Case cases[] = {{Plain(SDL_QUIT), true, false},
                        {Plain(SDL_APP_TERMINATING), true, false},
                        {Plain(SDL_APP_WILLENTERBACKGROUND), false, true},
                        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), false, true},
                        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, false}};
  for (const Case& c : cases) {
    // The flags are reset by hand, since a quit left from one case would spoil the next. Losing
    // focus alone raises neither flag.
    signals = {};
    Feed(c.event);
    EXPECT_EQ(signals.quit, c.quit) << c.event.type;
    EXPECT_EQ(signals.background, c.background) << c.event.type;
  }
}

// The touch list the joystick and camera read: fingers, and the held mouse button as one more.
using SdlTouchListTest = SdlInputMapperTest;

TEST_F(SdlTouchListTest, EveryFingerIsListedInPixels) {
  input.screenSize = {540, 960};
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  ASSERT_EQ(input.touches.size(), 2u);
  EXPECT_EQ(input.touches[1].position, engine::Vector2(486, 864));
  input.NewFrame();
  // Only x differs from the finger's last position, which is enough for Moved; finger 7 sent
  // nothing this frame and reads Stationary.
  Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.9f));
  EXPECT_EQ(input.touches[1].phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Stationary);
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  // A lifted finger stays listed as Ended until the next NewFrame, so readers of the list can see
  // the lift.
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Ended);
  input.NewFrame();
  EXPECT_EQ(input.touches.size(), 1u);
}

TEST_F(SdlTouchListTest, TheHeldMouseButtonIsOneTouch) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
  EXPECT_TRUE(input.mouseButtonHeld);
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].fingerId, engine::Input::kMouseFingerId);
  input.NewFrame();
  Feed(MouseMotion(110, 190));
  // The delta is new minus old with y growing downwards: 110 - 100 = 10 and 190 - 200 = -10.
  EXPECT_EQ(input.touches[0].deltaPosition, engine::Vector2(10, -10));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 190));
  EXPECT_FALSE(input.mouseButtonHeld);
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Ended);
  input.NewFrame();
  Feed(MouseMotion(300, 300));
  EXPECT_TRUE(input.touches.empty()) << "a mouse moving with no button held is no touch";
}

}  // namespace
