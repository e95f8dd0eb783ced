/*
 * Runs the creator's callback before attaching, so the callback sees the entity not yet attached
 * by this show.
 */
#include "game/world/sample_entity.h"

#include "framework/entity_manager.h"
#include "game/boot/gf.h"

namespace game {

void SampleEntity::OnShow(const framework::UserData& userData) {
  EntityBase::OnShow(userData);
  if (auto* onShow = EntityParms().Find(ShowParams::OnShow); onShow && *onShow) (*onShow)(*this);
  if (auto* parent = EntityParms().Find(ShowParams::AttachTo)) GF::Entity->AttachEntity(Id(), *parent);
}

}  // namespace game
