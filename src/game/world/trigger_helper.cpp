/*
 * Forwards each contact to the owner's handler if one is set, passing itself along so that one
 * handler can serve several zones.
 */
#include "game/world/trigger_helper.h"

#include "engine/collider.h"
#include "engine/game_object.h"

namespace game {

void TriggerHelper::Start() {
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void TriggerHelper::SetTriggerEnable(bool enable) {
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) {
    // Solid colliders on the same object keep their state; only the trigger ones are switched.
    if (collider->isTrigger()) collider->SetEnabled(enable);
  }
}

void TriggerHelper::OnTriggerEnter(engine::Collider& other) {
  if (onEnter) onEnter(*this, other);
}

void TriggerHelper::OnTriggerStay(engine::Collider& other) {
  if (onStay) onStay(*this, other);
}

void TriggerHelper::OnTriggerExit(engine::Collider& other) {
  if (onExit) onExit(*this, other);
}

}  // namespace game
