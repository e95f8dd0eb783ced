// The blocks manager's list of active buffs: taking a buff, counting it down, and the
// multipliers it sets on the level's stops and rooms while it runs.

#include <algorithm>
#include <filesystem>

#include "engine/world.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/level_hud.h"

namespace game {

namespace {
// The multiplier of a stop manager or room with no buff on it.
constexpr int kNoBuff = 1;
}  // namespace

void GameBlocksManager::AddGlobalBuff(const BuffTable& row) {
  auto running = std::find_if(buffList.begin(), buffList.end(), [&](const BuffData& b) { return b.id == row.Id; });
  if (running != buffList.end()) {
    running->ResetDuration();
    return;
  }
  std::optional<BuffData> buff = BuffData::FromRow(row);
  if (!buff) return;
  buffList.push_back(*buff);
  SetBuffEffect(*buff, row.Amount);
  RefreshHudBuffs();
}

void GameBlocksManager::RemoveGlobalBuff(int id) {
  auto it = std::find_if(buffList.begin(), buffList.end(), [&](const BuffData& b) { return b.id == id; });
  if (it == buffList.end()) return;
  const BuffData ended = *it;
  buffList.erase(it);
  SetBuffEffect(ended, kNoBuff);
  // Two buffs may raise the same multiplier; the one still running keeps it raised.
  for (const BuffData& other : buffList) {
    if (other.SameEffectAs(ended) && other.buffTable) SetBuffEffect(other, other.buffTable->Amount);
  }
  RefreshHudBuffs();
}

const BuffData* GameBlocksManager::GetBuff(int id) const {
  auto it = std::find_if(buffList.begin(), buffList.end(), [&](const BuffData& b) { return b.id == id; });
  return it == buffList.end() ? nullptr : &*it;
}

void GameBlocksManager::TickBuffs(float deltaTime) {
  if (buffList.empty()) return;
  for (std::size_t i = buffList.size(); i-- > 0;) {
    buffList[i].duration -= deltaTime;
    if (buffList[i].duration <= 0) RemoveGlobalBuff(buffList[i].id);
  }
  if (LevelHud* hud = LevelHud::Open()) hud->RefreshBuffItemsData(buffList);
}

void GameBlocksManager::OnUpdate() {
  ManagerBase::OnUpdate();
  TickBuffs(world().time().deltaTime);
}

void GameBlocksManager::NoteBuffTaken(const BuffTable& row) {
  ++buffsTaken_[std::filesystem::path(row.PfbName).filename().string()];
}

void GameBlocksManager::SetBuffEffect(const BuffData& buff, int multi) {
  switch (buff.BuffOp) {
    case BuffOpt::CarCapacityBuff:
      for (BusStopManager* stops : busStopManagers) stops->SetCarCapacityMulti(multi);
      break;
    case BuffOpt::RevenueBuff:
      for (GameBlock* block : gameBlocks) {
        for (GameLogicBase* logic : block->facilities) {
          auto* room = dynamic_cast<GameRoomBase*>(logic);
          if (room && buff.buffTable && static_cast<int>(room->GameType()) == buff.buffTable->GameRoomType) {
            room->SetRevenueMulti(multi);
          }
        }
      }
      break;
    case BuffOpt::Bonus:
      // The piggy bank pays once, as it is taken; nothing lasts.
      break;
  }
}

void GameBlocksManager::ClearBuffs() {
  while (!buffList.empty()) RemoveGlobalBuff(buffList.back().id);
  buffsTaken_.clear();
  RefreshHudBuffs();
}

void GameBlocksManager::RefreshHudBuffs() const {
  if (LevelHud* hud = LevelHud::Open()) hud->RefreshBuffItems(buffList);
}

}  // namespace game
