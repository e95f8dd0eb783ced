/*
 * Counts a shown effect's life down by frame time, from the value OnShow picked, and then hides
 * it.
 */
#include "game/world/particle_entity.h"

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "game/world/entity_extension.h"

namespace game {

void ParticleEntity::OnShow(const framework::UserData& userData) {
  EntityBase::OnShow(userData);
  // Set on every show, so nothing remains from an earlier one.
  autoHide = true;
  lifeTime = 2;
  if (auto* life = EntityParms().Find(ShowParams::LifeTime)) {
    lifeTime = *life;
    if (lifeTime <= 0) autoHide = false;
  }
  if (auto* order = EntityParms().Find(Params::SortLayer)) {
    for (auto* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
      system->sortingOrder = *order;
  }
  // Runs last, so the creator may still change the life time or the order set above.
  if (auto* onShow = EntityParms().Find(ShowParams::OnShow); onShow && *onShow) (*onShow)(*this);
}

void ParticleEntity::OnUpdate(float elapseSeconds, float) {
  if (!autoHide) return;
  lifeTime -= elapseSeconds;
  if (lifeTime <= 0) {
    // Cleared first, so that further updates do not ask for the hiding again.
    autoHide = false;
    EntityExtension::HideEntitySafe(this);
  }
}

}  // namespace game
