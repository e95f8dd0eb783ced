#pragma once
// Input: what the player did this frame, as the platform reported it. The platform layer (a
// window, or the headless script player) writes it before the frame's game logic runs; game
// code only reads it. Positions are screen pixels from the top-left corner.

#include "engine/math.h"

namespace engine {

struct Input {
  Vector2 screenSize{540, 960};
  bool pointerDown = false;      // the primary pointer (mouse button or first touch) is held
  bool pointerPressed = false;   // it went down this frame
  bool pointerReleased = false;  // it went up this frame
  Vector2 pointerPosition{0, 0};
  bool backPressed = false;      // the back key (Escape on the desktop) this frame
  // Pixels at the top and the bottom of the screen that a notch or a home bar covers. Zero on
  // a plain screen, so a platform that knows nothing of them leaves the whole screen safe.
  float safeAreaTop = 0;
  float safeAreaBottom = 0;

  float SafeAreaHeight() const { return screenSize.y - safeAreaTop - safeAreaBottom; }

  // Clears the this-frame flags; the held state carries over.
  void NewFrame() {
    pointerPressed = false;
    pointerReleased = false;
    backPressed = false;
  }
  void PressPointer(const Vector2& position) {
    pointerPosition = position;
    pointerDown = true;
    pointerPressed = true;
  }
  void MovePointer(const Vector2& position) { pointerPosition = position; }
  void ReleasePointer(const Vector2& position) {
    pointerPosition = position;
    pointerDown = false;
    pointerReleased = true;
  }
};

}  // namespace engine
