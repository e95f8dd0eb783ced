#include "engine/physics_world.h"
#include "engine/scheduler.h"
#include "engine/tween_manager.h"

namespace engine {

void PhysicsWorld::Step(float) { (void)world_; }
void TweenManager::Update(float, float) { (void)world_; }
void Scheduler::Update(float, float) { (void)world_; }
void Scheduler::RunEndOfFrame() {}

}  // namespace engine
