/*
 * The creator's callback runs before the attachment, so whatever it sets on the entity is done
 * before this show's parent is applied.
 */
#include "game/world/sample_entity.h"

#include "framework/entity_manager.h"
#include "game/boot/gf.h"

namespace game {

void SampleEntity::OnShow(const framework::UserData& userData) {
  EntityBase::OnShow(userData);
  if (auto* onShow = FindParam<ShowCallback>(EntityParms(), "OnShow"); onShow && *onShow) (*onShow)(*this);
  if (auto* parent = FindParam<int>(EntityParms(), "AttachTo"); parent && GF::Entity) {
    GF::Entity->AttachEntity(Id(), *parent);
  }
}

}  // namespace game
