/*
 * Hands the marker's character type, default animation and child flag to a visitor under fixed
 * field names.
 */
#include "game/world/character_spawn_point.h"

#include "engine/field_visitor.h"
#include "game/util/enum_names.h"

namespace game {

void CharacterSpawnPoint::Reflect(engine::FieldVisitor& v) {
  v.Field("characterType", characterType);
  v.Field("defaultAnimType", defaultAnimType);
  v.Field("isChildEntity", isChildEntity);
}

}  // namespace game
