#pragma once
// PhysicsWorld: trigger zones, solid colliders, the character controller's world queries and
// ray casts, stepped once per fixed step.

namespace engine {

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(&world) {}
  void Step(float fixedDeltaTime);

 private:
  World* world_;
};

}  // namespace engine
