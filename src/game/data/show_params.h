#pragma once
// ShowParams: the show parameters every kind of entity may read, one typed key per name, shared
// by the code that shows an entity and the entity that reads them. EntityBase places the entity
// from the first four, SampleEntity (and so every character) answers "OnShow" and "AttachTo",
// characters read "ActData" and "DefaultAnim", effects "LifeTime". Keys only one entity reads
// live with that entity (FollowerEntity::Params, CarEntity::Params ...).

#include "engine/math.h"
#include "game/data/param_map.h"
#include "game/data/ui_actions.h"

namespace game {

struct CharacterTable;

namespace ShowParams {

inline constexpr ParamKey<engine::Vector3> Position{"position"};
// Euler angles in degrees.
inline constexpr ParamKey<engine::Vector3> Rotation{"rotation"};
inline constexpr ParamKey<engine::Vector3> LocalScale{"localScale"};
// A layer number, applied to the entity's whole tree.
inline constexpr ParamKey<int> Layer{"layer"};
// Called with the entity once it is shown and placed.
inline constexpr ParamKey<EntityShowAction> OnShow{"OnShow"};
// The id of the entity to ride on.
inline constexpr ParamKey<int> AttachTo{"AttachTo"};
// The character's row.
inline constexpr ParamKey<const CharacterTable*> ActData{"ActData"};
// The pose a character stands in (an animation type; 0 or absent for none).
inline constexpr ParamKey<int> DefaultAnim{"DefaultAnim"};
// Seconds an effect lives before it hides itself.
inline constexpr ParamKey<float> LifeTime{"LifeTime"};

}  // namespace ShowParams

}  // namespace game
