#pragma once
// DebuggerSettings: whether the in-game debugger window is shown and at what scale. The window
// itself belongs to the window layer; it reads these two values.

namespace game {

class DebuggerSettings {
 public:
  bool active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  float windowScale() const { return windowScale_; }
  void SetWindowScale(float scale) { windowScale_ = scale; }

 private:
  bool active_ = false;
  float windowScale_ = 1;
};

}  // namespace game
