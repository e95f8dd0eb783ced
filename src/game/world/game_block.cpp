/*
 * Gathers the facilities that belong to a block and answers questions by walking that list.
 * OnAwake builds the list and gives each facility its block, so the record and bonus queries find
 * nothing before it has run. The queries change nothing and skip facilities with no record or, for
 * the bonus, those still locked.
 */
#include "game/world/game_block.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "game/world/game_room_base.h"

namespace game {

void GameBlock::Reflect(engine::FieldVisitor& v) {
  UnlockableItem::Reflect(v);
  v.Field("startRefreshBuffDelay", startRefreshBuffDelay);
  v.Field("buffSpawnIntervalRange", buffSpawnIntervalRange);
  v.Field("spawnBuffCount", spawnBuffCount);
  v.Field("firstBuffType", firstBuffType);
  v.Field("buffSpawnData", buffSpawnData);
  v.Field("buffPreconditionItem", buffPreconditionItem);
  v.Field("outBridge", outBridge);
  v.Field("adsHireBlds", adsHireBlds);
  v.Field("shopItem", shopItem);
  v.Field("petShopItem", petShopItem);
}

void GameBlock::OnAwake() {
  UnlockableItem::OnAwake();
  facilities.clear();
  for (GameLogicBase* logic : gameObject().GetComponentsInChildren<GameLogicBase>(true)) {
    // The block is a GameLogicBase itself, so the search can return it too.
    if (logic == this) continue;
    // A block inside a block answers for its own facilities.
    bool nested = false;
    // The walk starts at the parent, so a nested block still joins this list while what lies below
    // it does not.
    for (engine::GameObject* go = logic->gameObject().parent(); go && go != &gameObject(); go = go->parent()) {
      if (go->GetComponent<GameBlock>()) nested = true;
    }
    if (nested) continue;
    facilities.push_back(logic);
    logic->SetBlock(this);
  }
}

nlohmann::json GameBlock::GetChildrenItemsJsonData() const {
  nlohmann::json out = nlohmann::json::object();
  for (GameLogicBase* logic : facilities) {
    nlohmann::json record = logic->RecordJsonData();
    if (!record.is_null()) out[std::to_string(logic->Id())] = std::move(record);
  }
  return out;
}

int GameBlock::GetGameRoomsMaxBonus() const {
  int best = 0;
  for (GameLogicBase* facility : facilities) {
    auto* room = dynamic_cast<GameRoomBase*>(facility);
    if (room && room->IsUnlocked()) best = std::max(best, room->KillOneBonus());
  }
  return best;
}

}  // namespace game
