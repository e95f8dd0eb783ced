#pragma once
// The world's clock. Game time is scaled (timeScale is 0 while the game is paused); unscaled
// time always runs, for UI and effects that must move during a pause.

namespace engine {

struct Time {
  float time = 0;       // scaled seconds since the world started
  float deltaTime = 0;  // scaled seconds of this frame
  float unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;          // one physics step
  float fixedTime = 0;                   // scaled time of the last fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame never simulates more than this
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
