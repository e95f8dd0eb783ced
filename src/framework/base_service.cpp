/*
 * Keeps pause and speed as separate fields and recomputes the time scale from both in Apply()
 * after each change.
 */
#include "framework/base_service.h"

#include "engine/log.h"
#include "engine/time.h"

namespace framework {

BaseService::BaseService(engine::Time& time) : time_(time) { Apply(); }

void BaseService::PauseGame() {
  paused_ = true;
  Apply();
}

void BaseService::ResumeGame() {
  paused_ = false;
  Apply();
}

void BaseService::SetGameSpeed(float speed) {
  if (speed < 0) {
    engine::Log::Warning("Game speed {0} is negative; the game runs at speed 0.", speed);
    speed = 0;
  }
  gameSpeed_ = speed;
  Apply();
}

// After SetGameSpeed(2) during a pause the scale stays 0, and ResumeGame() makes it 2.
void BaseService::Apply() { time_.timeScale = paused_ ? 0.0f : gameSpeed_; }

}  // namespace framework
