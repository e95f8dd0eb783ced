// The level's AI workers: hiring one when a shop sells him, the "AIPlayers" part of the level
// record, and showing the saved ones again when the level is shown.

#include <nlohmann/json.hpp>

#include "engine/format.h"
#include "engine/json_bindings.h"
#include "engine/log.h"
#include "framework/data_table_manager.h"
#include "game/boot/gf.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/follower_shop.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/employees_shop_table.h"
#include "game/data/events/player_event_args.h"
#include "game/data/show_params.h"
#include "game/world/entity_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"

namespace game {

namespace {

// AIPlayersRecord writes this key and SpawnSavedAIPlayers reads it back, so changing the text
// makes every worker already saved come back as the kind the offer sells.
constexpr const char* kActIdKey = "ActId";
// Character rows are numbered well within this.
constexpr int kLastActId = 1000;

// The kind of worker the offer sells; 0 without the offer's row.
int OfferedWorkerActId() {
  const auto* shop = GF::DataTable->GetDataTable<EmployeesShopTable>();
  const EmployeesShopTable* offer = shop ? shop->GetDataRow(GameBlocksManager::kAIPlayerShopRow) : nullptr;
  return offer ? offer->ActType : 0;
}

const CharacterTable* CharacterRow(int actId) {
  const auto* characters = GF::DataTable->GetDataTable<CharacterTable>();
  return characters ? characters->GetDataRow(actId) : nullptr;
}

}  // namespace

int LevelEntity::AddAIPlayer(const CharacterTable* row, const engine::Vector3& position,
                             const engine::Vector3& rotation, std::vector<FollowerCacheData> followers,
                             bool isAdsTempAI) {
  if (!row || !blocksManager_) return 0;
  // The show callback may run long after this call has returned, so it holds a Ref and tests it
  // before touching the level; a plain this could point at a level already gone.
  engine::Ref<LevelEntity> level(this);
  ParamMap params{ShowParams::Position(position), ShowParams::Rotation(rotation), ShowParams::ActData(row),
                  ShowParams::OnShow([level](framework::EntityLogic& logic) {
                    auto* worker = dynamic_cast<AIPlayerEntity*>(&logic);
                    if (level && worker) level->aiPlayers_.emplace_back(worker);
                  })};
  params.Set(AIPlayerEntity::Params::BlocksManager, blocksManager_);
  params.Set(AIPlayerEntity::Params::IsAdsTempAI, isAdsTempAI);
  // The parameter is set only for a worker who brings followers, so a newly hired one carries no
  // such entry at all.
  if (!followers.empty()) params.Set(PlayerEntity::Params::Followers, std::move(followers));
  return EntityExtension::ShowEntity(row->SkinPfb, AIPlayerEntity::kTypeName, Const::EntityGroup::Player,
                                     std::move(params));
}

void LevelEntity::OnBuyAIPlayer(const void* sender, const PlayerEventArgs& e) {
  const CharacterTable* const* row = e.Data<const CharacterTable*>();
  const FollowerShop* shop = FollowerShop::FromSender(sender);
  // Data yields a pointer to the payload and the payload is itself a pointer, so a payload that
  // isn't there and a null row inside it are tested separately.
  if (!row || !*row || !shop) {
    engine::Log::Warning("BuyAIPlayer came without its shop or character row; nobody is hired.");
    return;
  }
  AddAIPlayer(*row, shop->GetSpawnPoint(), shop->SpawnEulerAngles(), {}, false);
}

void LevelEntity::ScanAIMap() {
  if (blocksManager_) blocksManager_->ScanAIMap();
}

// Each worker is keyed by his index in aiPlayers_, and skipped ones leave gaps: with an ad worker
// at index 1 between two hired ones, the record holds "0" and "2".
nlohmann::json LevelEntity::AIPlayersRecord() const {
  nlohmann::json workers = nlohmann::json::object();
  for (std::size_t i = 0; i < aiPlayers_.size(); ++i) {
    const AIPlayerEntity* worker = aiPlayers_[i].get();
    // Workers brought by an ad are not kept; their numbers stay free.
    if (!worker || worker->isAdsTempAI) continue;
    nlohmann::json record = worker->RecordPlayerJsonData();
    if (worker->ActData()) record[kActIdKey] = worker->ActData()->Id;
    // A worker comes back resting in the nearest free bed, when there is one.
    if (blocksManager_ && record.contains("position")) {
      // Only a position already in the record is replaced, and it is written as JSON text inside a
      // string. Without a free bed the worker's own position stays.
      if (std::optional<AITask> bed = blocksManager_->GetAISleepTask(worker->transform().position())) {
        record["position"] = nlohmann::json(bed->Destination).dump();
      }
    }
    workers[std::to_string(i)] = std::move(record);
  }
  return workers.empty() ? nlohmann::json() : workers;
}

void LevelEntity::SpawnSavedAIPlayers() {
  // Drops the workers of an earlier showing; the list fills again as each restored worker is
  // shown.
  aiPlayers_.clear();
  JsonRead saved = EntryReader(kAIPlayersKey);
  if (!saved.object()) return;
  const int offered = OfferedWorkerActId();
  // Workers come only from the offer's purchases, so no more can have been saved.
  const std::size_t most = blocksManager_ && blocksManager_->shopItems.contains(GameBlocksManager::kAIPlayerShopRow)
                               ? blocksManager_->shopItems.at(GameBlocksManager::kAIPlayerShopRow).size()
                               : 0;
  // Counts only workers handed to AddAIPlayer, so an entry left out for want of a row or place
  // takes no one's turn: with a limit of 2 and three entries, a broken first entry still lets the
  // other two in. Without a blocks manager the limit is 0 and no one is restored.
  std::size_t restored = 0;
  for (auto& [key, value] : saved.object()->items()) {
    // Stops at the first surplus entry, so one line is logged however many follow. The entries
    // come in the text order of their keys, where "10" stands before "2".
    if (restored >= most) {
      saved.Complain(key, engine::Format("is one worker more than the {0} the offer sells; left out", most));
      break;
    }
    JsonRead worker = saved.Nested(&value, key + ".");
    if (!worker.object()) continue;
    const int actId = worker.Int(kActIdKey, 1, kLastActId, offered);
    const CharacterTable* row = CharacterRow(actId);
    if (!row) {
      saved.Complain(key, engine::Format("is a worker of act {0}, which has no character row; left out", actId));
      continue;
    }
    // A place is required, while a missing rotation merely falls back to zero angles below.
    std::optional<engine::Vector3> position = ReadPlace(worker, "position");
    if (!position) {
      saved.Complain(key, "has no place; left out");
      continue;
    }
    std::optional<engine::Vector3> rotation = ReadPlace(worker, "rotation");
    AddAIPlayer(row, *position, rotation.value_or(engine::Vector3(0)), ReadFollowers(worker), false);
    ++restored;
  }
}

}  // namespace game
