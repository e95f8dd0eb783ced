#pragma once
// Level 1 booted headless and started, with a room of one of the newer games built from its
// prefab beside the level's own rooms and bought: the shipped level holds none of them, so the
// test level is the shipped one plus this room. Participants are put straight into the room's
// queue cells, as if the player had just brought them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/game_host.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/data/character_table.h"
#include "game/world/entity_extension.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace game_test {

inline constexpr float kRoomDt = 1.0f / 60;

template <class Room>
class GameModeRoomTest : public ::testing::Test {
 protected:
  // Builds `prefab` (a facility address) on open ground beside block 1 and unlocks it.
  void Boot(std::string_view prefab) {
    host = std::make_unique<app::GameHost>(LevelOneOptions(save));
    ASSERT_TRUE(StartGame(*host));
    engine::GameObject* block = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1");
    ASSERT_NE(block, nullptr);
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    engine::PrefabInstantiator prefabs(host->world(), registry);
    // The room wakes where it stands, so it is built into a site already on open ground.
    engine::GameObject* site = block->CreateChild("TestRoomSite");
    site->transform().SetPosition({40, 0, -40});
    engine::GameObject* go = prefabs.Instantiate(std::string("Assets/MainGame/Entity/") + std::string(prefab), *site);
    ASSERT_NE(go, nullptr);
    room = go->template GetComponent<Room>();
    ASSERT_NE(room, nullptr);
    Run(0.1f);
    room->SetUnlockRemainCount(0, true, false, false);
    Run(0.1f);
    ASSERT_TRUE(room->IsUnlocked());
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kRoomDt) host->Frame(kRoomDt);
  }
  // Runs until `done` holds or `limit` game seconds pass; whether it held.
  template <class Done>
  bool RunUntil(float limit, Done done) {
    for (float t = 0; t < limit; t += kRoomDt) {
      if (done()) return true;
      host->Frame(kRoomDt);
    }
    return done();
  }

  game::FollowerEntity* ShowParticipant(const engine::Vector3& at) {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(
        static_cast<int>(game::ActType::Participant));
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
        row->SkinPfb, game::Const::EntityGroup::Item, {game::ShowParams::Position(at), game::ShowParams::ActData(row)});
    host->Frame(kRoomDt);
    framework::Entity* entity = game::GF::Entity->GetEntity(id);
    return entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
  }
  // Puts `count` participants into the room's free queue cells; how many found a cell.
  int Queue(int count) {
    int queued = 0;
    for (int i = 0; i < count; ++i) {
      const int cell = room->followerCells.FreeCell();
      if (cell < 0) break;
      game::FollowerEntity* follower = ShowParticipant(room->followerCells[cell].CellPosition);
      if (!follower) break;
      room->AppendFollower(cell, room->followerCells, *follower, room->transform().forward(), {}, nullptr, 0);
      ++queued;
    }
    return queued;
  }
  // Bundles the room pays for one elimination.
  int BundlesPerElimination() const { return room->VipCount() * room->RevenueMultiNum(); }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  engine::ComponentRegistry registry;
  Room* room = nullptr;
};

}  // namespace game_test
