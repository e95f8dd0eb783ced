/*
 * Defines frame steps that return at once, advancing no tween or call.
 */
#include "engine/scheduler.h"
#include "engine/tween_manager.h"

namespace engine {

void TweenManager::Update(float, float) { (void)world_; }
void Scheduler::Update(float, float) { (void)world_; }
void Scheduler::RunEndOfFrame() {}

}  // namespace engine
