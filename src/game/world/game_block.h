#pragma once
// GameBlock: an area of a level that is bought like any unlockable item and holds the level's
// facilities. It hands its facilities their block and gathers their records into the level's,
// but only once it has a record of its own: the facilities of a block nobody has paid into have
// nothing to keep. Buff spawning is not here.

#include <string_view>
#include <vector>

#include "game/world/unlockable_item.h"

namespace game {

class GameBlocksManager;

class GameBlock : public UnlockableItem {
 public:
  static constexpr std::string_view kTypeName = "GameBlock";

  float startRefreshBuffDelay = 180;
  engine::Vector2 buffSpawnIntervalRange{1, 1};
  int spawnBuffCount = 1;
  int firstBuffType = -1;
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

  void OnAwake() override;
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
