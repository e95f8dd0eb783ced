#pragma once
// GameBlock: an area of a level that is bought like any unlockable item and holds the level's
// facilities. It hands its facilities their block and gathers their records into the level's,
// but only once it has a record of its own: the facilities of a block nobody has paid into have
// nothing to keep. Once bought and past its precondition item it puts buff pickups on its
// ground from time to time (game_block_buffs.cpp); what a taken buff does is the pickup's and
// the blocks manager's.

#include <string>
#include <string_view>
#include <vector>

#include "game/world/buff_spawn_info.h"
#include "game/world/unlockable_item.h"

namespace game {

struct BuffTable;
class GameBlocksManager;

class GameBlock : public UnlockableItem {
 public:
  static constexpr std::string_view kTypeName = "GameBlock";

  float startRefreshBuffDelay = 180;
  engine::Vector2 buffSpawnIntervalRange{1, 1};
  int spawnBuffCount = 1;
  int firstBuffType = -1;
  std::vector<BuffSpawnInfo> buffSpawnData;
  engine::Ref<UnlockableItem> buffPreconditionItem;
  engine::Ref<engine::GameObject> outBridge;
  std::vector<engine::Ref<UnlockableItem>> adsHireBlds;
  engine::Ref<UnlockableItem> shopItem;
  engine::Ref<UnlockableItem> petShopItem;

  GameBlocksManager* Manager = nullptr;
  // Every level object under the block, in tree order; nested blocks keep their own.
  std::vector<GameLogicBase*> facilities;

  // The records of the block's facilities, each under its id, none for those without one.
  nlohmann::json GetChildrenItemsJsonData() const;
  // The largest payout of one elimination (money per bundle × VIPs seated) among the block's
  // unlocked game rooms; 0 without one.
  int GetGameRoomsMaxBonus() const;

  // --- buffs ---
  // Seconds since the block started counting towards its first pickup, and since the last try.
  float startBuffTimer = 0;
  float spawnBuffTimer = 0;
  float spawnBuffInterval = 0;
  // The entity ids of the block's pickups on the map.
  std::vector<int> buffEntityIds;
  // Counts the spawn timers on by `deltaTime` and tries a pickup when one is due.
  void UpdateBuffSpawning(float deltaTime);
  // One try: the first free buff where it is due, else up to spawnBuffCount drawn entries; true
  // when a pickup was shown.
  bool TrySpawnBuff();
  void AddBuff(const BuffTable& row);
  // The setting that marks the first free take of buff `buffId` as used.
  static std::string FirstUseKey(int buffId);
  // A pickup left the map; its spawn point is free again.
  void OnBuffRemoved(int entityId, engine::Transform* spawnPoint);

  void OnAwake() override;
  void OnUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  // The first free buff of level 1: true when it decided the try (spawned, or waits for its
  // items), false when the ordinary try should run.
  bool TryFirstFreeBuff(bool& spawned);
  bool TryOrdinaryBuff();
  // The entry may show now: an item it waits for is bought (or it waits for none) and one of its
  // points is free.
  static bool EntryAvailable(const BuffSpawnInfo& entry);
  // False, logged, when the entry's row is missing.
  bool SpawnBuff(const BuffSpawnInfo& entry, bool isFirstFree);
};

}  // namespace game
