/*
 * Reads an object's saved entry by its id and populates its spawn points with characters.
 * SpawnCharacters appends the id of each entity it shows to childEntities, and HideAllCharacters
 * works through that list and empties it. Spawning never looks at what is already listed, so two
 * calls with no hiding between them put up two sets.
 */
#include "game/world/game_logic_base.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/world/character_spawn_point.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"
#include "game/world/npc_entity.h"

namespace game {

void GameLogicBase::Reflect(engine::FieldVisitor& v) {
  v.Field("actSpawnPoints", actSpawnPoints);
  v.Field("fixSapwnPointYToZero", fixSapwnPointYToZero);
}

const nlohmann::json* GameLogicBase::GetItemJsonData() const {
  return LevelEntity::Instance ? LevelEntity::Instance->GetItemJsonData(id_) : nullptr;
}

JsonRead GameLogicBase::RecordReader() const {
  return LevelEntity::Instance ? LevelEntity::Instance->EntryReader(std::to_string(id_)) : JsonRead(nullptr, {});
}

void GameLogicBase::SpawnCharacters() {
  if (actSpawnPoints.empty()) return;
  auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  for (auto& ref : actSpawnPoints) {
    CharacterSpawnPoint* point = ref.get();
    if (!point) continue;
    const CharacterTable* row = table ? table->GetDataRow(static_cast<int>(point->characterType)) : nullptr;
    if (!row) {
      engine::Log::Error("CharacterTable, Has not Id:{0}", static_cast<int>(point->characterType));
      continue;
    }
    engine::Transform& t = point->transform();
    engine::Vector3 position = t.position();
    // Only the height changes: a point at (3, 1.2, 5) puts its character at (3, 0, 5).
    if (fixSapwnPointYToZero) position.y = 0;
    ParamMap params{ShowParams::Position(position), ShowParams::Rotation(t.eulerAngles()),
                    ShowParams::LocalScale(t.localScale()), ShowParams::DefaultAnim(point->defaultAnimType),
                    ShowParams::ActData(row)};
    std::string_view logic =
        row->Id == static_cast<int>(ActType::Master) ? PlayerEntity::kTypeName : NpcEntity::kTypeName;
    int id = EntityExtension::ShowEntity(row->SkinPfb, logic, Const::EntityGroup::Item, std::move(params));
    childEntities.push_back(id);
    // The base hook does nothing; a subclass that needs the guard's entity id overrides it.
    if (point->characterType == ActType::UpgradeGuard) SaveUpgradeGuardId(id);
  }
}

void GameLogicBase::HideAllCharacters() {
  // Hides the newest first, and the cleared list makes a second call do nothing.
  for (auto it = childEntities.rbegin(); it != childEntities.rend(); ++it) EntityExtension::HideEntitySafe(*it);
  childEntities.clear();
}

}  // namespace game
