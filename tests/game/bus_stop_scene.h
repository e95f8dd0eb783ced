#pragma once
// A road with bus stops and their manager, without the level: the framework's entity manager
// shows the real car and passenger prefabs, the level's tables give the rows, and the manager
// is driven every frame the way the level drives it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/box_collider.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/road_path.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"
#include "game/data/car_table.h"
#include "game/data/character_table.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/car_entity.h"
#include "game/world/entity_extension.h"
#include "game/world/trigger_helper.h"
#include "game_services.h"
#include "test_clock.h"

namespace bus_stop_test {

// Upgrade lines of the level's bus stops: waiting places and cars.
inline constexpr int kLineItem = 8;
inline constexpr int kCarsItem = 9;

class BusStopScene : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    sourceDir = source;
    world.assets().SetRoot(sourceDir + "/assets/MainGame");
    services = std::make_unique<game_test::GameServices>(world);
    fw = &services->framework();
    userData = std::make_unique<game::UserDataComponent>(fw->settings(), fw->config(), fw->events(), fw->dataTables(),
                                                         clock.Clock());
    game::GF::UserData = userData.get();
    game::EntityExtension::ResetEntityIds();
    fw->dataTables().CreateDataTable<game::CarTable>()->ParseText("\t1\tVan\tCar/Van\t0\t4\t9\t2\t0.3\n");
    fw->dataTables().CreateDataTable<game::CharacterTable>()->ParseText(Read("DataTable/CharacterTable.txt"));
    fw->dataTables().CreateDataTable<game::UpgradeShopTable>()->ParseText(Read("DataTable/UpgradeShopTable.txt"));
    carRow = fw->dataTables().GetDataTable<game::CarTable>()->GetDataRow(1);
  }
  void TearDown() override {
    fw = nullptr;
    services.reset();
  }

  std::string Read(const std::string& relative) const {
    std::ifstream in(sourceDir + "/assets/MainGame/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A square loop of `side` metres whose start (distance 0) is its first corner.
  engine::RoadPath* Road(float side) {
    std::unique_ptr<engine::GameObject> go = world.CreateDetached("Road");
    auto* road = go->AddComponent<engine::RoadPath>();
    road->anchors = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
    road->roundness = 0;
    world.activeScene().AddRoot(std::move(go));
    return road;
  }

  // A locked stop with a floor zone; its line and car ladders as level data gives them.
  game::BusStop* Stop(const std::string& name, const engine::Vector3& position, std::vector<int> line,
                      std::vector<int> cars = {}) {
    std::unique_ptr<engine::GameObject> go = world.CreateDetached(name);
    go->transform().SetPosition(position);
    auto* stop = go->AddComponent<game::BusStop>();
    stop->SetId(++stopsMade);
    engine::GameObject* zone = go->CreateChild("SelectionZone");
    zone->transform().SetLocalPosition({0, 0, 4});
    zone->AddComponent<engine::BoxCollider>(engine::Vector3(8, 2, 4))->SetIsTrigger(true);
    stop->selectionZoneTrigger = zone->AddComponent<game::TriggerHelper>();
    stop->unlockItemType = game::ActType::None;
    stop->unlockNeedItemNum = 10;
    stop->cellRowCol = {5, 2};
    stop->CapacityItemId = kLineItem;
    for (int value : line) stop->upgradeShopTable[kLineItem].push_back({0, value, 0});
    for (int value : cars) stop->upgradeShopTable[kCarsItem].push_back({0, value, 0});
    pendingStops.push_back(std::move(go));
    return stop;
  }

  // The manager wakes before its stops, as the level orders them.
  game::BusStopManager* Manager(engine::RoadPath& road, std::vector<game::BusStop*> stops) {
    std::unique_ptr<engine::GameObject> go = world.CreateDetached("BusStopManager");
    manager = go->AddComponent<game::BusStopManager>();
    manager->roadPath = &road;
    for (game::BusStop* stop : stops) manager->busStopList.emplace_back(stop);
    world.activeScene().AddRoot(std::move(go));
    for (auto& stop : pendingStops) world.activeScene().AddRoot(std::move(stop));
    pendingStops.clear();
    Frame();
    return manager;
  }

  // The warnings and errors logged so far, for a failure's message.
  std::string Problems() const {
    std::string text;
    for (const auto& [level, line] : log.lines) {
      if (level >= engine::LogLevel::Warning) text += line + "\n";
    }
    return text;
  }

  static void Unlock(game::BusStop& stop) { stop.SetUnlockRemainCount(0, true, false, false); }

  // A car put straight on the road, outside the entity manager: only the manager moves it.
  game::CarEntity* Car(int busStopId, float distance, float length = 4) {
    engine::GameObject* go = world.CreateGameObject("Car");
    auto* car = go->AddComponent<game::CarEntity>();
    car->CarSize = {2, 2, length};
    car->carData = carRow;
    car->BusStopId = busStopId;
    car->busStopManager = manager;
    car->ResetPeoples(distance);
    manager->carEntityList.emplace_back(car);
    return car;
  }

  void Frame(float dt = kDt) {
    world.BeginFrame(dt);
    fw->Update(world.time().deltaTime, world.time().unscaledDeltaTime);
    if (manager) manager->Updater();
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunTweens();
    world.RunLateUpdate();
    world.EndFrame();
  }
  void Run(float seconds, const std::function<void()>& eachFrame = {}) {
    for (int frames = static_cast<int>(seconds / kDt + 0.5f); frames > 0; --frames) {
      Frame();
      if (eachFrame) eachFrame();
    }
  }
  // Runs until `done` holds, at most `seconds`; whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frames = static_cast<int>(seconds / kDt + 0.5f); frames > 0; --frames) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  static constexpr float kDt = 1.0f / 50;

  LogCapture log;
  std::string sourceDir;
  engine::World world;
  std::unique_ptr<game_test::GameServices> services;
  framework::Framework* fw = nullptr;
  TestClock clock;
  std::unique_ptr<game::UserDataComponent> userData;
  const game::CarTable* carRow = nullptr;
  game::BusStopManager* manager = nullptr;
  std::vector<std::unique_ptr<engine::GameObject>> pendingStops;
  int stopsMade = 0;
};

}  // namespace bus_stop_test
