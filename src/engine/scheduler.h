#pragma once
// Scheduler: delayed calls on scaled or unscaled time and calls at the end of the frame.

namespace engine {

class World;

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(&world) {}
  void Update(float deltaTime, float unscaledDeltaTime);
  void RunEndOfFrame();

 private:
  World* world_;
};

}  // namespace engine
