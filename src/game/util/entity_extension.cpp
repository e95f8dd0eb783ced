/*
 * Passes show and hide requests on to GF::Entity, under ids drawn from one counter shared by the
 * whole program.
 */
#include "game/util/entity_extension.h"

#include "engine/field_visitor.h"
#include "framework/entity.h"
#include "framework/entity_logic.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/util/asset_path.h"
#include "game/util/enum_names.h"

namespace game::EntityExtension {

namespace {
// The last id given out; 0 means none yet, since the counter is raised before it is returned.
int lastEntityId = 0;
}

int GenerateEntityId() { return ++lastEntityId; }

void ResetEntityIds() { lastEntityId = 0; }

int ShowEntity(std::string_view assetName, std::string_view logicName, Const::EntityGroup group, ParamMap params,
               int priority) {
  int id = GenerateEntityId();
  GF::Entity->ShowEntity(id, std::string(logicName), AssetPath::GetEntityPath(assetName),
                         std::string(engine::EnumName(group)), priority, std::move(params));
  return id;
}

void HideEntitySafe(int entityId) {
  // An entity still loading is asked about separately, so a hide that comes before it arrives is
  // passed on too.
  if (GF::Entity->HasEntity(entityId) || GF::Entity->IsLoadingEntity(entityId)) GF::Entity->HideEntity(entityId);
}

void HideEntitySafe(const framework::EntityLogic* logic) {
  if (!logic || !logic->entity()) return;
  if (GF::Entity->IsValidEntity(logic->entity())) GF::Entity->HideEntity(logic->entity());
}

}  // namespace game::EntityExtension
