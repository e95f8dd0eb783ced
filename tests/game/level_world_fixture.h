#pragma once
// A level world without the whole game: every service the level objects reach through GF, an
// engine world to build items in, and a stand-in for the player that pays in zones. The user
// data store runs on a clock the test steers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/box_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/data/events/player_event_args.h"
#include "game/data/level_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "game/world/zone_payer.h"
#include "game_services.h"
#include "test_clock.h"

namespace level_world_test {

// The player as the zones see it: a walking body with a queue of followers by kind. A follower
// handed over walks for `walkSeconds` before it arrives.
class StandIn : public engine::Component, public game::ZonePayer {
 public:
  bool CanTrigger(int triggerInstanceId) const override {
    return guideTriggerId == 0 || guideTriggerId == triggerInstanceId;
  }
  bool GiveFollower(game::ActType type, const engine::Vector3& point, float, std::function<void()> onArrived) override {
    if (followers[type] <= 0) return false;
    --followers[type];
    walkTargets.push_back(point);
    world().scheduler().DelayedCall(walkSeconds, std::move(onArrived), this);
    return true;
  }

  std::map<game::ActType, int> followers;
  std::vector<engine::Vector3> walkTargets;
  int guideTriggerId = 0;
  float walkSeconds = 0.5f;
};

class LevelWorldTest : public ::testing::Test {
 protected:
  LevelWorldTest() {
    game::GF::UserData = &userData;
    auto* levels = tables.CreateDataTable<game::LevelTable>();
    levels->ParseText("\t1\tDowntown\tLevel/Level_1\t40\t1\n");
    unlockedEvents =
        events.Subscribe<game::PlayerEventArgs>([this](const void* sender, const game::PlayerEventArgs& e) {
          if (e.Is(game::PlayerEventType::OnUnlocked)) unlockedSenders.push_back(sender);
        });
  }
  ~LevelWorldTest() override { game::LevelEntity::Instance = nullptr; }

  // A zone on the ground: a 4 × 4 trigger with a TriggerHelper, under `parent`.
  game::TriggerHelper* AddZone(engine::GameObject& parent, const std::string& name,
                               const engine::Vector3& localPosition) {
    engine::GameObject* zone = parent.CreateChild(name);
    zone->transform().SetLocalPosition(localPosition);
    zone->AddComponent<engine::BoxCollider>(engine::Vector3(4, 2, 4))->SetIsTrigger(true);
    return zone->AddComponent<game::TriggerHelper>();
  }

  // Builds an item asleep, lets `configure` set its fields as level data would, then wakes it.
  template <class T>
  T* MakeItem(const std::string& name, const engine::Vector3& position, const std::function<void(T&)>& configure) {
    std::unique_ptr<engine::GameObject> root = world.CreateDetached(name);
    root->transform().SetPosition(position);
    T* item = root->AddComponent<T>();
    configure(*item);
    world.activeScene().AddRoot(std::move(root));
    return item;
  }

  // A money item at `position` with one unlock zone at its centre. Its steps come every 0.1 s of
  // fixed steps (the interval sits just under it, clear of rounding).
  game::UnlockableItem* MoneyItem(const std::string& name, const engine::Vector3& position, int price, int perMinus,
                                  const std::function<void(game::UnlockableItem&)>& more = {}) {
    return MakeItem<game::UnlockableItem>(name, position, [&](game::UnlockableItem& item) {
      item.unlockItemType = game::ActType::None;
      item.unlockNeedItemNum = price;
      item.perMinusNum = perMinus;
      item.unlockStepInterval = 0.09f;
      item.unlockZoneTriggers = {AddZone(item.gameObject(), "UnlockZone", engine::Vector3(0))};
      if (more) more(item);
    });
  }

  StandIn* Player(const engine::Vector3& position) {
    engine::GameObject* go = world.CreateGameObject("Player");
    go->SetTag("Player");
    go->transform().SetPosition(position);
    go->AddComponent<engine::CharacterController>(0.5f, 2.0f)->SetCenter({0, 1, 0});
    return go->AddComponent<StandIn>();
  }

  // Steps the world at the fixed step for `seconds`, dispatching events each frame.
  void Run(float seconds) {
    int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.Step(0.02f);
      events.Update();
    }
  }

  LogCapture log;
  engine::World world;
  game_test::GameServices services{world};
  framework::EventPool& events = services.framework().events();
  framework::SettingsStore& settings = services.framework().settings();
  framework::ConfigManager& config = services.framework().config();
  framework::DataTableManager& tables = services.framework().dataTables();
  TestClock clock;
  game::UserDataComponent userData{settings, config, events, tables, clock.Clock()};
  std::vector<const void*> unlockedSenders;
  framework::EventSubscription unlockedEvents;
};

}  // namespace level_world_test
