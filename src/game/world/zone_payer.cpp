/*
 * Climbs from the collider's object through its parents and returns the first ZonePayer component
 * found, so the nearest one wins.
 */
#include "game/world/zone_payer.h"

#include "engine/collider.h"
#include "engine/game_object.h"

namespace game {

ZonePayer* ZonePayer::Of(engine::Collider& collider) {
  for (engine::GameObject* go = &collider.gameObject(); go; go = go->parent()) {
    for (auto& component : go->components()) {
      if (auto* payer = dynamic_cast<ZonePayer*>(component.get())) return payer;
    }
  }
  return nullptr;
}

}  // namespace game
