#include "engine/physics_world.h"

namespace engine {

void PhysicsWorld::Step(float) { (void)world_; }

}  // namespace engine
