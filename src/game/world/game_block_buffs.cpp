// A game block's buff pickups: when they are due, which entry shows, and on which free point.

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/data/buff_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/buff_entity_base.h"
#include "game/world/entity_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"

namespace game {

namespace {

// The level whose blocks offer their first buff free.
constexpr int kFirstFreeLevelId = 1;
constexpr int kNoFirstBuff = -1;
// After a try that found nothing to show, the next comes this many seconds later.
constexpr float kRetrySeconds = 10;

// An empty list gives false here, which is why EntryAvailable tests for emptiness first; an unset
// reference counts as locked.
bool AnyUnlocked(const std::vector<engine::Ref<UnlockableItem>>& items) {
  return std::any_of(items.begin(), items.end(),
                     [](const engine::Ref<UnlockableItem>& item) { return item && item->IsUnlocked(); });
}

// The point's active flag doubles as its free mark: SpawnBuff switches it off and OnBuffRemoved
// switches it on again.
bool PointFree(const engine::Ref<engine::Transform>& point) { return point && point->gameObject().activeSelf(); }

}  // namespace

std::string GameBlock::FirstUseKey(int buffId) { return engine::Format("BUFF_FIRST_USE_{0}", buffId); }

void GameBlock::OnUpdate() {
  UnlockableItem::OnUpdate();
  UpdateBuffSpawning(world().time().deltaTime);
}

// Two clocks run one after the other: the start delay counts once the block is bought, even while
// the precondition item is still locked, and the spawn timer counts only after both are met. A
// block with no precondition item set shows no pickups.
void GameBlock::UpdateBuffSpawning(float deltaTime) {
  if (!IsUnlocked() || !buffPreconditionItem) return;
  if (startBuffTimer < startRefreshBuffDelay) {
    startBuffTimer += deltaTime;
    return;
  }
  if (!buffPreconditionItem->IsUnlocked()) return;
  spawnBuffTimer += deltaTime;
  // The interval starts at 0, so the first try comes on the first frame that adds time after the
  // delay.
  if (spawnBuffTimer <= spawnBuffInterval) return;
  if (TrySpawnBuff()) {
    spawnBuffInterval = world().random().Range(buffSpawnIntervalRange.x, buffSpawnIntervalRange.y);
    spawnBuffTimer = 0;
  } else {
    // Winding the timer back sets the wait whatever the interval: with 45 drawn, the timer goes to
    // 35 and must pass 45 again. With the initial interval of 0 it goes to -10.
    spawnBuffTimer = spawnBuffInterval - kRetrySeconds;
  }
}

bool GameBlock::TrySpawnBuff() {
  bool spawned = false;
  if (TryFirstFreeBuff(spawned)) return spawned;
  return TryOrdinaryBuff();
}

bool GameBlock::EntryAvailable(const BuffSpawnInfo& entry) {
  if (!entry.unlockableItems.empty() && !AnyUnlocked(entry.unlockableItems)) return false;
  return std::any_of(entry.spawnPoints.begin(), entry.spawnPoints.end(), PointFree);
}

// The return value says whether the try is decided, `spawned` whether a pickup showed. The two
// differ while the free buff is still waiting, and the ordinary buffs are then held back too.
bool GameBlock::TryFirstFreeBuff(bool& spawned) {
  if (firstBuffType == kNoFirstBuff || GF::UserData->GetCurrentLevelId() != kFirstFreeLevelId) return false;
  if (GF::Setting->GetBool(FirstUseKey(firstBuffType), false)) return false;
  auto entry = std::find_if(buffSpawnData.begin(), buffSpawnData.end(),
                            [&](const BuffSpawnInfo& e) { return e.buffId == firstBuffType; });
  // A block that lists no entry for its first buff offers the ordinary ones instead.
  if (entry == buffSpawnData.end()) return false;
  if (!EntryAvailable(*entry)) return true;
  spawned = SpawnBuff(*entry, true);
  // Marked only after a pickup has shown, so a failed try keeps the free offer open.
  if (spawned) GF::Setting->SetBool(FirstUseKey(firstBuffType), true);
  return true;
}

// Draws entries without putting them back and shows the first that is available, so one try gives
// at most one pickup. With spawnBuffCount 2 and three entries, two unavailable draws end the try
// even if the third could show.
bool GameBlock::TryOrdinaryBuff() {
  std::vector<const BuffSpawnInfo*> candidates;
  candidates.reserve(buffSpawnData.size());
  for (const BuffSpawnInfo& entry : buffSpawnData) candidates.push_back(&entry);
  for (int draw = 0; draw < spawnBuffCount && !candidates.empty(); ++draw) {
    const int index = world().random().Range(0, static_cast<int>(candidates.size()));
    const BuffSpawnInfo* entry = candidates[static_cast<std::size_t>(index)];
    candidates.erase(candidates.begin() + index);
    if (EntryAvailable(*entry)) return SpawnBuff(*entry, false);
  }
  return false;
}

// Looks the row up before touching any point, so a failure leaves every point as it was.
bool GameBlock::SpawnBuff(const BuffSpawnInfo& entry, bool isFirstFree) {
  const auto* table = GF::DataTable->GetDataTable<BuffTable>();
  const BuffTable* row = table ? table->GetDataRow(entry.buffId) : nullptr;
  if (!row) {
    engine::Log::Error("GameBlock '{0}': BuffTable has no row {1}; no pickup shows.", gameObject().name(),
                       entry.buffId);
    return false;
  }
  std::vector<engine::Transform*> free;
  for (const auto& point : entry.spawnPoints) {
    if (PointFree(point)) free.push_back(point.get());
  }
  if (free.empty()) return false;
  engine::Transform* point = free[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(free.size())))];
  // A point holds one pickup at a time; it is free again once the pickup leaves.
  point->gameObject().SetActive(false);
  const int id = EntityExtension::ShowEntity(
      row->PfbName, row->EntityLogic, Const::EntityGroup::Default,
      {ShowParams::Position(point->position()), ShowParams::Rotation(point->eulerAngles()),
       BuffEntityBase::Params::Block(engine::Ref<GameBlock>(this)), BuffEntityBase::Params::Row(row),
       BuffEntityBase::Params::SpawnPoint(engine::Ref<engine::Transform>(point)),
       BuffEntityBase::Params::FocusPoint(entry.focusPoint), BuffEntityBase::Params::IsFirstFree(isFirstFree)});
  // OnBuffRemoved takes this id out again and must be given the same point, or that point stays
  // taken.
  buffEntityIds.push_back(id);
  return true;
}

void GameBlock::OnBuffRemoved(int entityId, engine::Transform* spawnPoint) {
  std::erase(buffEntityIds, entityId);
  if (spawnPoint) spawnPoint->gameObject().SetActive(true);
}

// The manager sets itself on its blocks in its OnAwake; without one the buff is dropped.
void GameBlock::AddBuff(const BuffTable& row) {
  if (Manager) Manager->AddGlobalBuff(row);
}

}  // namespace game
