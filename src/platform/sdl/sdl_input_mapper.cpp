/*
 * Sorts each SDL event into pointer, touch, back key, screen size or window signal changes. Mouse
 * and finger events feed two records at once: the touch list, which holds every contact under its
 * own id, and the single pointer. The only state kept between events is the finger that owns the
 * pointer, so events have to arrive in order. Signals and the back key are only ever set here;
 * clearing them is left to the caller.
 */
#include "platform/sdl/sdl_input_mapper.h"

#include <SDL.h>

namespace platform {

namespace {

engine::Vector2 MousePosition(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Finger positions come as fractions of the window.
engine::Vector2 FingerPosition(const SDL_TouchFingerEvent& finger, const engine::Input& input) {
  // A finger at 0.25, 0.5 on a 1080 by 1920 screen lands at 270, 960. The size has to be set
  // before the first finger event, or every position comes out scaled by the wrong amount.
  return {finger.x * input.screenSize.x, finger.y * input.screenSize.y};
}

// SDL also reports touches as mouse events; the finger events already carry them.
bool FromTouch(Uint32 which) { return which == SDL_TOUCH_MOUSEID; }

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

void ApplyWindowEvent(const SDL_WindowEvent& window, engine::Input& input, WindowSignals& signals) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      input.screenSize = {static_cast<float>(window.data1), static_cast<float>(window.data2)};
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      signals.background = true;
      break;
    default:
      break;
  }
}

}  // namespace

void SdlInputMapper::Apply(const SDL_Event& event, engine::Input& input, WindowSignals& signals) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !FromTouch(event.button.which)) {
        engine::Vector2 at = MousePosition(event.button.x, event.button.y);
        input.PressPointer(at);
        input.mouseButtonHeld = true;
        input.BeginTouch(engine::Input::kMouseFingerId, at);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && !FromTouch(event.button.which)) {
        engine::Vector2 at = MousePosition(event.button.x, event.button.y);
        input.ReleasePointer(at);
        input.mouseButtonHeld = false;
        input.EndTouch(engine::Input::kMouseFingerId, at);
      }
      break;
    case SDL_MOUSEMOTION:
      if (!FromTouch(event.motion.which)) {
        engine::Vector2 at = MousePosition(event.motion.x, event.motion.y);
        // While a finger owns the pointer the mouse cannot drag it away, but the mouse's own touch
        // entry still follows.
        if (!finger_) input.MovePointer(at);
        input.MoveTouch(engine::Input::kMouseFingerId, at);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ApplyFinger(event, input);
      break;
    case SDL_KEYDOWN:
      // Holding the key makes SDL send repeats; skipping them makes one press count as one step
      // back.
      if (!event.key.repeat && IsBackKey(event.key.keysym.sym)) input.backPressed = true;
      break;
    case SDL_WINDOWEVENT:
      ApplyWindowEvent(event.window, input, signals);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      signals.background = true;
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      signals.quit = true;
      break;
    default:
      break;
  }
}

void SdlInputMapper::ApplyFinger(const SDL_Event& event, engine::Input& input) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  engine::Vector2 at = FingerPosition(finger, input);
  // Every finger is in the touch list; only the first one drives the pointer.
  if (event.type == SDL_FINGERDOWN) input.BeginTouch(finger.fingerId, at);
  if (event.type == SDL_FINGERMOTION) input.MoveTouch(finger.fingerId, at);
  if (event.type == SDL_FINGERUP) input.EndTouch(finger.fingerId, at);
  if (event.type == SDL_FINGERDOWN) {
    // A second finger stops here: it is already in the touch list and leaves the pointer with the
    // first.
    if (finger_) return;
    finger_ = finger.fingerId;
    input.PressPointer(FingerPosition(finger, input));
    return;
  }
  // Moves and lifts of a finger that does not own the pointer end here, with only the touch list
  // changed.
  if (!finger_ || *finger_ != finger.fingerId) return;
  if (event.type == SDL_FINGERMOTION) {
    input.MovePointer(FingerPosition(finger, input));
    return;
  }
  // Ownership is not handed on. If A and then B go down and A lifts, the pointer is released and
  // B's moves do not drive it; the next finger to go down takes it.
  finger_.reset();
  input.ReleasePointer(FingerPosition(finger, input));
}

}  // namespace platform
