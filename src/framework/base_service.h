#pragma once
// BaseService: the framework core's control of game time. The game runs at a speed (1 is
// normal) and can be paused; the world's time scale is the speed while running and 0 while
// paused, so everything on game time (components, entities, tweens, delayed calls) stops and
// everything on real time (the UI, fades) goes on. Pause and speed are independent: a speed set
// while paused applies when the game resumes, and pausing twice needs one resume.
//
// The service owns the world's time scale from its creation on, starting at normal speed, not
// paused (a framework made again after a shutdown never inherits a pause); code that writes the
// time scale directly is overwritten at the next change made here.

namespace engine {
struct Time;
}

namespace framework {

class BaseService {
 public:
  explicit BaseService(engine::Time& time);

  void PauseGame();
  void ResumeGame();
  bool IsGamePaused() const { return paused_; }

  float gameSpeed() const { return gameSpeed_; }
  // Negative speeds are taken as 0 (with a warning).
  void SetGameSpeed(float speed);
  void ResetNormalGameSpeed() { SetGameSpeed(1); }
  bool IsNormalGameSpeed() const { return gameSpeed_ == 1; }

 private:
  void Apply();

  engine::Time& time_;
  float gameSpeed_ = 1;
  bool paused_ = false;
};

}  // namespace framework
