/*
 * The height is checked every frame; an object exactly at the floor survives.
 */
#include "game/world/out_destroyer.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace game {

void OutDestroyer::Update() {
  if (transform().position().y < kFloor) world().Destroy(&gameObject());
}

}  // namespace game
