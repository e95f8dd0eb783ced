#pragma once
// An employees shop standing beside level 1's start for scenario tests: prices as listed, hires
// appear at one spot, and purchases go to the loaded level's blocks.

#include "engine/math.h"
#include "game/characters/follower_shop.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"

namespace game_test {

class ListPriceShop : public game::FollowerShop {
 public:
  int GetItemPrice(int rawPrice) const override { return rawPrice; }
  engine::Vector3 GetSpawnPoint() const override { return {6, 0, 4}; }
  engine::Vector3 SpawnEulerAngles() const override { return {0, 90, 0}; }
  game::GameBlocksManager* ShopBlocksManager() const override {
    return game::LevelEntity::Instance ? game::LevelEntity::Instance->BlocksManager() : nullptr;
  }
};

}  // namespace game_test
