#pragma once
// Input: what the player did this frame, as the platform reported it. The platform layer (a
// window, or the headless script player) writes it before the frame's game logic runs; game
// code only reads it. Positions are screen pixels from the top-left corner. Besides the one
// primary pointer it lists every finger on the screen, for code that tells one finger from two.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // movement this frame
  TouchPhase phase = TouchPhase::Began;
};

struct Input {
  Vector2 screenSize{540, 960};
  bool pointerDown = false;      // the primary pointer (mouse button or first touch) is held
  bool pointerPressed = false;   // it went down this frame
  bool pointerReleased = false;  // it went up this frame
  Vector2 pointerPosition{0, 0};
  bool backPressed = false;  // the back key (Escape on the desktop) this frame
  // Pixels at the top and the bottom of the screen that a notch or a home bar covers. Zero on
  // a plain screen, so a platform that knows nothing of them leaves the whole screen safe.
  float safeAreaTop = 0;
  float safeAreaBottom = 0;

  float SafeAreaHeight() const { return screenSize.y - safeAreaTop - safeAreaBottom; }

  // Fingers on the screen in the order they went down; a held mouse button counts as one.
  std::vector<Touch> touches;
  bool mouseButtonHeld = false;
  static constexpr std::int64_t kMouseFingerId = -1;

  // Clears the this-frame flags; the held state carries over, and lifted fingers leave.
  void NewFrame() {
    pointerPressed = false;
    pointerReleased = false;
    backPressed = false;
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = {0, 0};
    }
  }
  void BeginTouch(std::int64_t fingerId, const Vector2& position) {
    touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
  }
  void MoveTouch(std::int64_t fingerId, const Vector2& position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->position == position) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    // A finger keeps its first phase for the frame it went down in.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
  void EndTouch(std::int64_t fingerId, const Vector2& position, bool cancelled = false) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
  }
  Touch* FindTouch(std::int64_t fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) {
      return t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    return it == touches.end() ? nullptr : &*it;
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
