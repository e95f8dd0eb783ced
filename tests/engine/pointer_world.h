#pragma once
// PointerWorld: a world for UI tests with its pointer driven one frame at a time: each step
// presses, moves or releases the pointer, then steps the world a sixtieth of a second and starts
// the input's next frame, as the program's loop does. It builds no UI.

#include "engine/math.h"
#include "engine/world.h"

class PointerWorld {
 public:
  static constexpr float kFrame = 1.0f / 60;

  void Frame() {
    world.Step(kFrame);
    world.input().NewFrame();
  }
  void Press(engine::Vector2 at) {
    world.input().PressPointer(at);
    Frame();
  }
  void MoveTo(engine::Vector2 at) {
    world.input().MovePointer(at);
    Frame();
  }
  void Release(engine::Vector2 at) {
    world.input().ReleasePointer(at);
    Frame();
  }
  void Tap(engine::Vector2 at) {
    Press(at);
    Release(at);
  }

  engine::World world;
};
