#pragma once
// CharacterSpawnPoint: a marker in a level where a character stands when the level (or the level
// object that lists it) spawns its characters. It only carries what to spawn; the level entity
// and GameLogicBase do the spawning.

#include <string_view>

#include "engine/component.h"
#include "game/data/enums.h"

namespace game {

class CharacterSpawnPoint final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CharacterSpawnPoint";

  ActType characterType = ActType::HomelessCharacter;
  int defaultAnimType = 0;
  // Spawned by the level object that owns the marker, not by the level.
  bool isChildEntity = false;

  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
