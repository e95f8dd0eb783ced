#pragma once
// EntityExtension: every entity the game shows goes through here. It picks the entity id (1, 2,
// 3 ... within one run, so no saved data may keep one), turns a short asset name into its
// entity address and an entity group value into the group's name.

#include <string>
#include <string_view>

#include "game/data/const.h"
#include "game/data/param_map.h"

namespace framework {
class EntityLogic;
}

namespace game::EntityExtension {

int GenerateEntityId();
// Starts the ids again from 1 (a restarted framework is a new run).
void ResetEntityIds();

// Shows an entity whose logic is the class registered as `logicName`; returns its id at once,
// the entity arrives later with the entity-shown event.
int ShowEntity(std::string_view assetName, std::string_view logicName, Const::EntityGroup group, ParamMap params,
               int priority = 0);

// The same for a logic class that names itself (`static constexpr std::string_view kTypeName`).
template <class T>
int ShowEntity(std::string_view assetName, Const::EntityGroup group, ParamMap params, int priority = 0) {
  return ShowEntity(assetName, T::kTypeName, group, std::move(params), priority);
}

// Hides the entity when it is shown or still loading; otherwise nothing.
void HideEntitySafe(int entityId);
void HideEntitySafe(const framework::EntityLogic* logic);

}  // namespace game::EntityExtension
