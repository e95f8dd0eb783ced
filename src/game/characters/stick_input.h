#pragma once
// StickInput: one frame's reading of a steering stick: how far it is pushed from its centre
// (0..1) and its two axes (-1..1; horizontal along world x, vertical along world z). The
// player reads one of these per frame from whatever steers it; it knows nothing of touches.

namespace game {

struct StickInput {
  float distance = 0;
  float horizontal = 0;
  float vertical = 0;
};

}  // namespace game
