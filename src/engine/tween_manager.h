#pragma once
// TweenManager: every running tween, advanced once per frame on scaled or unscaled time.

namespace engine {

class World;

class TweenManager {
 public:
  explicit TweenManager(World& world) : world_(&world) {}
  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  World* world_;
};

}  // namespace engine
